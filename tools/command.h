// Running a command line as a process of its own (/bin/sh -c) on an input held in memory:
// the input and standard output in unnamed temporary files, the first bytes of standard
// error through a pipe; a time limit and a bound on each output, past which the process
// group is killed, as it is when the shell ends; what a signal must undo is kept for the
// SIGINT and SIGTERM handler. Linear, constant memory. Status: tests/stress_test.cpp.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ios>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "tools/io.h"

extern char** environ;

namespace tools {

// What stress lets a program write on each stream.
inline constexpr std::uint64_t command_output_most = std::uint64_t{1} << 28;
// The bytes of a command's standard error that are kept.
inline constexpr std::size_t command_err_kept = 4096;
// The block a command's files are read and copied through, on the heap.
inline constexpr std::size_t command_block = std::size_t{1} << 16;

// A descriptor, closed when the record goes.
struct file {
  int fd = -1;
  file() = default;
  explicit file(int descriptor) : fd(descriptor) {}
  file(file&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
  file& operator=(file&& other) noexcept {
    std::swap(fd, other.fd);
    return *this;
  }
  ~file() {
    if (fd >= 0) ::close(fd);
  }
};

struct command_run {
  int status = 0;          // the exit status, when it exited
  int signal = 0;          // the signal that ended it; 0 when it exited
  bool timed_out = false;  // killed at the time limit
  bool too_much = false;   // killed when an output passed its bound
  file out;                // its standard output, a file without a name, read from its start
  std::uint64_t out_bytes = 0;
  std::string err;  // the first command_err_kept bytes of its standard error
  std::uint64_t err_bytes = 0;
  std::chrono::steady_clock::duration took{};  // from its start to its end
};

namespace internal {

// What an interrupted tool leaves for its signal handler: the process group
// of the command running (0 for none) and the files being made under a name
// of their own (an empty slot's first byte is 0). Written with SIGINT and
// SIGTERM blocked, read by the handler only.
inline volatile sig_atomic_t running_group = 0;
inline constexpr std::size_t pending_slots = 2, pending_path = 4096;
inline char pending[pending_slots][pending_path];

// SIGINT and SIGTERM held back while the record above changes.
struct quiet {
  sigset_t old;
  quiet() {
    sigset_t both;
    sigemptyset(&both);
    sigaddset(&both, SIGINT);
    sigaddset(&both, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &both, &old);
  }
  quiet(const quiet&) = delete;
  quiet& operator=(const quiet&) = delete;
  ~quiet() { pthread_sigmask(SIG_SETMASK, &old, nullptr); }
};

extern "C" inline void on_stop(int signal) {
  if (const pid_t group = running_group; group > 0) ::kill(-group, SIGKILL);
  for (char* path : pending) {
    if (path[0] != 0) ::unlink(path);
  }
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

// A slot for `path` (shorter than pending_path), or nullptr when none is free.
inline char* hold(const std::string& path) {
  for (char* slot : pending) {
    if (slot[0] == 0 && path.size() < pending_path) {
      std::memcpy(slot, path.c_str(), path.size() + 1);
      return slot;
    }
  }
  return nullptr;
}

// A file of `dir`, open for reading and writing, made under a name of the
// form `stem`XXXXXX, the name in a pending slot (so that a signal removes it)
// and in `path`: its descriptor, or -1 and errno.
inline int named_temporary(const std::string& dir, std::string_view stem, std::string& path,
                           char*& slot) {
  path = dir + "/" + std::string(stem) + "XXXXXX";
  const quiet q;
  const int fd = ::mkostemp(path.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  slot = hold(path);
  if (slot == nullptr) {
    ::unlink(path.c_str());
    ::close(fd);
    errno = ENAMETOOLONG;
    return -1;
  }
  return fd;
}

// Lets the slot go, once its file is renamed or removed.
inline void release(char* slot) {
  const quiet q;
  slot[0] = 0;
}

inline std::string temporary_folder() {
  const char* dir = std::getenv("TMPDIR");
  return dir && *dir ? dir : "/tmp";
}

// A file of the temporary folder without a name, open for reading and
// writing: its descriptor, or -1 and errno. Where the file system makes no
// unnamed files the file has a name until it is removed, a moment later.
inline int unnamed_temporary() {
  const std::string dir = temporary_folder();
  const int fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
  std::string path;
  char* slot = nullptr;
  const int named = named_temporary(dir, "contest-stress-", path, slot);
  if (named < 0) return -1;
  ::unlink(path.c_str());
  release(slot);
  return named;
}

// The descriptors a run opens beside its output, closed however it ends.
struct run_files {
  file in, err_read, err_write;
};

// Appends what the pipe holds now to the kept head of standard error.
inline int drain(command_run& run, int fd, char* block, bool& ended) {
  for (;;) {
    const ssize_t got = ::read(fd, block, command_block);
    if (got > 0) {
      const auto n = static_cast<std::size_t>(got);
      const std::size_t keep = std::min(n, command_err_kept - run.err.size());
      run.err.append(block, keep);
      run.err_bytes += n;
      continue;
    }
    if (got == 0) ended = true;
    if (got == 0 || errno == EAGAIN) return 0;
    if (errno != EINTR) return errno;
  }
}

}  // namespace internal

// SIGINT and SIGTERM, unless they are ignored, kill the command running
// and remove the files being made, then end the tool as they would have.
inline void undo_on_stop() {
  for (const int signal : {SIGINT, SIGTERM}) {
    struct sigaction was {};
    if (::sigaction(signal, nullptr, &was) != 0 || was.sa_handler == SIG_IGN) continue;
    struct sigaction now {};
    now.sa_handler = internal::on_stop;
    sigemptyset(&now.sa_mask);
    ::sigaction(signal, &now, nullptr);
  }
}

// A file read from its start through a block on the heap; a failed read
// raises std::ios_base::failure with the system's error, as common::fdbuf does.
struct file_in : std::streambuf {
  int fd;
  std::uint64_t at = 0;
  std::unique_ptr<char[]> block{new char[command_block]};
  explicit file_in(int descriptor) : fd(descriptor) { setg(block.get(), block.get(), block.get()); }
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    for (;;) {
      const ssize_t got = ::pread(fd, block.get(), command_block, static_cast<off_t>(at));
      if (got >= 0) {
        at += static_cast<std::uint64_t>(got);
        setg(block.get(), block.get(), block.get() + got);
        return got == 0 ? traits_type::eof() : traits_type::to_int_type(*gptr());
      }
      if (errno != EINTR) {
        throw std::ios_base::failure("cannot read",
                                     std::error_code(errno, std::generic_category()));
      }
    }
  }
};

// The first `most` bytes of the file at `fd` into `head`: 0, or the errno of
// the read that failed.
inline int file_head(int fd, std::size_t most, std::string& head) {
  head.resize(most);
  std::size_t got = 0;
  while (got < most) {
    const ssize_t n = ::pread(fd, head.data() + got, most - got, static_cast<off_t>(got));
    if (n == 0) break;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    got += static_cast<std::size_t>(n);
  }
  head.resize(got);
  return 0;
}

// Copies the whole file at `from` to `to`: 0, or the errno of the step that
// failed (reading: `reading` is set).
inline int copy_file(int from, int to, bool& reading) {
  const std::unique_ptr<char[]> block(new char[command_block]);
  for (std::uint64_t at = 0;;) {
    const ssize_t got = ::pread(from, block.get(), command_block, static_cast<off_t>(at));
    reading = got < 0;
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return got == 0 ? 0 : errno;
    at += static_cast<std::uint64_t>(got);
    if (const int error = write_all(to, {block.get(), static_cast<std::size_t>(got)}); error != 0)
      return error;
  }
}

// Runs `command` on `input` for at most `limit_ms` milliseconds, each output
// up to about `most` bytes (the standard output is measured as it grows, a
// few milliseconds apart). Returns 0, or the errno of the step that failed
// (then `what` names it); a run that started is always waited for, and its
// process group killed.
inline int run_command(const std::string& command, std::string_view input, int limit_ms,
                       std::uint64_t most, command_run& run, const char*& what) {
  using clock = std::chrono::steady_clock;
  run = {};
  internal::run_files f;
  what = "cannot create a temporary file";
  f.in.fd = internal::unnamed_temporary();
  if (f.in.fd < 0) return errno;
  run.out.fd = internal::unnamed_temporary();
  if (run.out.fd < 0) return errno;
  what = "cannot write a temporary file";
  if (const int error = write_all(f.in.fd, input); error != 0) return error;
  if (::lseek(f.in.fd, 0, SEEK_SET) != 0) return errno;
  what = "cannot make a pipe";
  int err[2];
  if (::pipe2(err, O_CLOEXEC) != 0) return errno;
  f.err_read.fd = err[0];
  f.err_write.fd = err[1];
  if (::fcntl(err[0], F_SETFL, O_NONBLOCK) != 0) return errno;
  const std::unique_ptr<char[]> block(new char[command_block]);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, f.in.fd, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, run.out.fd, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  posix_spawnattr_init(&attr);
  // A group of its own, so that the time limit ends what the shell started
  // too; the signals as a fresh process has them.
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (const int signal : {SIGPIPE, SIGINT, SIGTERM}) sigaddset(&defaults, signal);
  posix_spawnattr_setflags(&attr,
                           POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  std::string sh = "sh", c = "-c", line = command;
  char* argv[] = {sh.data(), c.data(), line.data(), nullptr};
  pid_t pid = 0;
  int spawned = 0;
  clock::time_point start;
  {
    // The group is on record before a signal can ask for it.
    const internal::quiet q;
    start = clock::now();
    spawned = posix_spawn(&pid, "/bin/sh", &actions, &attr, argv, environ);
    if (spawned == 0) internal::running_group = pid;
  }
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  what = "cannot run /bin/sh";
  if (spawned != 0) return spawned;
  f.in = file();
  f.err_write = file();

  const clock::time_point deadline = start + std::chrono::milliseconds(limit_ms);
  int error = 0;
  bool err_ended = false;
  // The shell's end is looked for at first every millisecond, then less
  // often as the run goes on: a short run waits little, a long one costs
  // little.
  int step = 1;
  while (error == 0) {
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
      if (errno != EINTR) error = errno;
      continue;
    }
    if (info.si_pid != 0) break;
    struct stat s {};
    if (::fstat(run.out.fd, &s) != 0) {
      error = errno;
      break;
    }
    run.out_bytes = static_cast<std::uint64_t>(s.st_size);
    run.too_much = run.out_bytes > most || run.err_bytes > most;
    const clock::time_point now = clock::now();
    run.timed_out = now >= deadline;
    if (run.too_much || run.timed_out) break;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
    pollfd p{err_ended ? -1 : err[0], POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(std::min<decltype(left)>(left, step))) < 0 &&
        errno != EINTR) {
      error = errno;
    } else if (!err_ended) {
      error = internal::drain(run, err[0], block.get(), err_ended);
    }
    step = std::min(step * 2, 16);
  }
  run.took = clock::now() - start;
  // What the program left running in the background, or all of it when it
  // is over its limits; the shell, a zombie or not, keeps the group's number.
  ::kill(-pid, SIGKILL);
  int status = 0;
  pid_t done = 0;
  while ((done = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
  }
  {
    const internal::quiet q;
    internal::running_group = 0;
  }
  if (done < 0 && error == 0) error = errno;
  if (error == 0 && !err_ended) error = internal::drain(run, err[0], block.get(), err_ended);
  what = "cannot watch the program";
  if (error != 0) return error;
  struct stat s {};
  if (::fstat(run.out.fd, &s) != 0) return errno;
  run.out_bytes = static_cast<std::uint64_t>(s.st_size);
  if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  return 0;
}

}  // namespace tools
