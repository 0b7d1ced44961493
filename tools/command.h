// Running a command line as a process of its own (/bin/sh -c) on an input held
// in memory: the input from an unlinked temporary file (so no pipe can fill while
// nobody reads it), standard output and error read through pipes together until
// both end, the process group killed at a time limit, a bound on each stream.
// Linear in the bytes. Status: tests/stress_test.cpp (Command.*).
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>

#include "tools/io.h"
#include "tools/task.h"

extern char** environ;

namespace tools {

// What stress lets a program write on each stream.
inline constexpr std::size_t command_output_most = std::size_t{1} << 28;

struct command_run {
  run_result r;            // r.status: the exit status, when it exited
  int signal = 0;          // the signal that ended it; 0 when it exited
  bool timed_out = false;  // killed at the time limit
  bool too_much = false;   // killed when an output passed its bound
};

namespace internal {

// The descriptors a run opens, closed however it ends.
struct run_files {
  int in = -1, out[2] = {-1, -1}, err[2] = {-1, -1};
  run_files() = default;
  run_files(const run_files&) = delete;
  run_files& operator=(const run_files&) = delete;
  ~run_files() {
    for (int fd : {in, out[0], out[1], err[0], err[1]}) {
      if (fd >= 0) ::close(fd);
    }
  }
};

inline void close_fd(int& fd) {
  ::close(fd);
  fd = -1;
}

}  // namespace internal

// Runs `command` on `input` for at most `limit_ms` milliseconds, each output
// up to a little over `most` bytes. Returns 0, or the errno of the step that
// failed (then `what` names it); a run that started is always waited for, and
// what is left of its process group killed.
inline int run_command(const std::string& command, const std::string& input, int limit_ms,
                       std::size_t most, command_run& run, const char*& what) {
  using clock = std::chrono::steady_clock;
  run = {};
  internal::run_files f;
  const char* dir = std::getenv("TMPDIR");
  std::string temp = std::string(dir && *dir ? dir : "/tmp") + "/contest-stress-XXXXXX";
  what = "cannot create a temporary file";
  f.in = ::mkostemp(temp.data(), O_CLOEXEC);
  if (f.in < 0) return errno;
  ::unlink(temp.c_str());
  what = "cannot write a temporary file";
  if (const int error = write_all(f.in, input); error != 0) return error;
  if (::lseek(f.in, 0, SEEK_SET) != 0) return errno;
  what = "cannot make a pipe";
  if (::pipe2(f.out, O_CLOEXEC) != 0 || ::pipe2(f.err, O_CLOEXEC) != 0) return errno;

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, f.in, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, f.out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, f.err[1], STDERR_FILENO);
  posix_spawnattr_init(&attr);
  // A group of its own, so that the time limit ends what the shell started
  // too; the signals as a fresh process has them.
  sigset_t none, pipe;
  sigemptyset(&none);
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  posix_spawnattr_setflags(&attr,
                           POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &pipe);
  std::string sh = "sh", c = "-c", line = command;
  char* argv[] = {sh.data(), c.data(), line.data(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, "/bin/sh", &actions, &attr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  what = "cannot run /bin/sh";
  if (spawned != 0) return spawned;
  internal::close_fd(f.in);
  internal::close_fd(f.out[1]);
  internal::close_fd(f.err[1]);

  const clock::time_point deadline = clock::now() + std::chrono::milliseconds(limit_ms);
  auto left = [&] {
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(deadline - clock::now()).count();
    return static_cast<int>(std::max<decltype(ms)>(ms, 0));
  };
  int error = 0;
  pollfd p[2] = {{f.out[0], POLLIN, 0}, {f.err[0], POLLIN, 0}};
  std::string* sink[2] = {&run.r.out, &run.r.err};
  while ((p[0].fd >= 0 || p[1].fd >= 0) && !run.timed_out && !run.too_much && error == 0) {
    const int ready = ::poll(p, 2, left());
    if (ready < 0 && errno != EINTR) error = errno;
    run.timed_out = ready == 0;
    for (int k = 0; k < 2 && ready > 0; ++k) {
      if (p[k].fd < 0 || p[k].revents == 0) continue;
      char block[1 << 16];
      const ssize_t got = ::read(p[k].fd, block, sizeof block);
      if (got > 0) {
        sink[k]->append(block, static_cast<std::size_t>(got));
        run.too_much = sink[k]->size() > most;
      } else if (got == 0 || errno != EINTR) {
        internal::close_fd(k == 0 ? f.out[0] : f.err[0]);
        p[k].fd = -1;
      }
    }
  }
  // Both outputs ended: the shell has all but exited, unless it closed them
  // and runs on, which the time limit still ends.
  int status = 0;
  pid_t done = 0;
  while (!run.timed_out && !run.too_much && error == 0 &&
         (done = ::waitpid(pid, &status, WNOHANG)) == 0) {
    run.timed_out = left() == 0;
    ::poll(nullptr, 0, std::min(left(), 10));
  }
  if (done < 0) error = errno;
  if (done <= 0) {
    ::kill(-pid, SIGKILL);
    while ((done = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    if (done < 0) error = errno;
  }
  ::kill(-pid, SIGKILL);  // what the program left running in the background
  what = "cannot watch the program";
  if (error != 0) return error;
  if (WIFEXITED(status)) run.r.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  return 0;
}

}  // namespace tools
