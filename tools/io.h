// Whole-file input and output for the tools, through the system calls, so that
// a failed read is told from the end of the input and a write counts only once
// every byte is out; their refusals in the programs' words (common/guard.h);
// the tools' exit statuses. Linear in the bytes. Status: the io.* tool cases (a
// directory, /dev/full, a memory limit) and tests/cgroup.sh (a control group).
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>

#include "common/guard.h"
#include "common/memory.h"

namespace tools {

// The exit statuses all four tools share.
inline constexpr int exit_ok = 0;        // done; the input is well-formed; the runs agree
inline constexpr int exit_negative = 1;  // not well-formed, not a valid answer, runs apart
inline constexpr int exit_usage = 2;     // a bad command line
inline constexpr int exit_system = 3;    // a read or write failed, or memory ran out

// The bytes a regular file holds after `fd`'s offset, 0 for anything else
// (a pipe, a terminal, a file of the system's that shows size 0).
inline std::uint64_t rest_of(int fd) {
  struct stat s {};
  if (::fstat(fd, &s) != 0 || !S_ISREG(s.st_mode)) return 0;
  const off_t at = ::lseek(fd, 0, SEEK_CUR);
  return at >= 0 && s.st_size > at ? static_cast<std::uint64_t>(s.st_size - at) : 0;
}

// Appends the rest of `fd` to `bytes`: 0 at the end of the input, otherwise
// the errno of the read that failed; std::bad_alloc when the bytes do not fit
// in what the process may still use. The reads go straight into the string:
// a regular file's rest and one byte more (the read that sees the end) are
// granted at once, so it is never copied; a pipe's bytes, or a file that
// grows meanwhile, come 64 KiB at a time into room doubled as it fills; no
// block is on the stack.
inline int read_all(int fd, std::string& bytes) {
  constexpr std::size_t block = std::size_t{1} << 16;
  const std::uint64_t rest = rest_of(fd);
  if (rest >= bytes.max_size() - bytes.size()) throw std::bad_alloc();
  const std::size_t want = rest > 0 ? static_cast<std::size_t>(rest) + 1 : block;
  common::room(bytes, bytes.size() + want);
  for (;;) {
    if (bytes.size() == bytes.capacity()) common::room(bytes, bytes.size() + block);
    // Only what one read may fill is zeroed, so a pipe costs no more than
    // its bytes whatever room is spare.
    const std::size_t at = bytes.size(), space = std::min(bytes.capacity() - at, want);
    bytes.resize(at + space);
    const ssize_t got = ::read(fd, bytes.data() + at, space);
    const int error = errno;
    bytes.resize(at + (got > 0 ? static_cast<std::size_t>(got) : 0));
    if (got == 0) return 0;
    if (got < 0 && error != EINTR) return error;
  }
}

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

// Creates or truncates `path`; a failed close counts as a failed write.
inline int write_file(const char* path, std::string_view bytes) {
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  int error = write_all(fd, bytes);
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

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
