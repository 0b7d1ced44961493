// Whole-file input and output for the tools, through the system calls, so that
// a failed read is told from the end of the input and a write counts only once
// every byte is out; their refusals in the programs' words (common/guard.h);
// the tools' exit statuses. Linear in the bytes. Status: tests/cases/*.cases (a
// directory, /dev/full, memory and file-size limits) and tests/cgroup.sh.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "common/guard.h"
#include "common/input.h"
#include "common/memory.h"

namespace tools {

// The exit statuses all four tools share.
inline constexpr int exit_ok = 0;        // done; the input is well-formed; the runs agree
inline constexpr int exit_negative = 1;  // not well-formed, not a valid answer, runs apart
inline constexpr int exit_usage = 2;     // a bad command line
inline constexpr int exit_system = 3;    // a read or write failed, or memory ran out

// Appends the rest of `fd` to `bytes`: common/input.h's reader, the
// validators' too (0, or the errno of the failed read; std::bad_alloc).
using common::read_all;

namespace internal {

// Bytes held elsewhere read as a stream, without a copy (an input read
// whole is not copied again for a reader that takes a stream); nothing
// writes through the get area (a put-back of another byte fails, as the
// base's pbackfail does).
struct held : std::streambuf {
  explicit held(std::string_view bytes) {
    char* const from = const_cast<char*>(bytes.data());
    setg(from, from, from + bytes.size());
  }
};

}  // namespace internal

// Writes every byte to `fd`: 0, or the errno of the write that failed.
inline int write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(put));
    } else if (put == 0) {
      return EIO;
    } else if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

inline int read_file(const char* path, std::string& bytes) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = read_all(fd, bytes);
  ::close(fd);
  return error;
}

// Creates or truncates `path`; a failed close counts as a failed write. A
// symbolic link in its place is refused (ELOOP), not followed: a file the
// tools write in a folder others can write to (contest-draw's -o, the stress
// runner's stress-fail.in) goes nowhere a link planted there points.
inline int write_file(const char* path, std::string_view bytes) {
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return errno;
  int error = write_all(fd, bytes);
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

// A write past the file-size limit (ulimit -f) fails with EFBIG, told in one
// line and status 3 as any failed write is, rather than SIGXFSZ ending the
// tool without a word; every tool's command line (tools/options.h) calls it
// first.
inline void see_file_size_errors() { std::signal(SIGXFSZ, SIG_IGN); }

// One line on standard error, "TOOL: cannot read standard input: REASON",
// and the exit status of a failed read or write.
inline int io_failed(const char* tool, const char* what, int error) {
  common::cannot(std::cerr, tool, what, error);
  return exit_system;
}

// One line on standard error, "TOOL: out of memory for WHAT" (WHAT a name or
// a function writing one to the stream it is given), and the exit status.
template <class describe>
int no_memory(const char* tool, const describe& what) {
  common::out_of_memory(std::cerr, tool, what);
  return exit_system;
}

// Writes `bytes` on standard output; the exit status `status`, or the
// system's status after a line on standard error when the write fails.
inline int finish(const char* tool, std::string_view bytes, int status) {
  const int error = write_all(STDOUT_FILENO, bytes);
  return error == 0 ? status : io_failed(tool, "cannot write standard output", error);
}

}  // namespace tools
