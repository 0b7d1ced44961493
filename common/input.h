// The programs' standard input: a stream buffer over a file descriptor, a
// 64 KiB block refilled by one read(2) each, the end kept once found; a refused read raises
// std::ios_base::failure with the system's code, never taken for the end. Beside it, read_all:
// a descriptor's rest for the tools and validators, each growth granted by common::room; linear.
// Status: tests/guard_test.cpp (Input.*), tests/memory_test.cpp (a whole read's growth).
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <ios>
#include <istream>
#include <new>
#include <streambuf>
#include <string>
#include <system_error>

#include "common/memory.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace common {

// Its own reads, so that a refused read is one under any standard library.
struct fdbuf : std::streambuf {
  int fd;
  bool ended = false;
  char block[1 << 16];

  explicit fdbuf(int descriptor) : fd(descriptor) { setg(block, block, block); }
  fdbuf(const fdbuf&) = delete;  // a copy would read through the original's block
  fdbuf& operator=(const fdbuf&) = delete;

  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    // A terminal ends the input once for each Ctrl-D and then waits for more
    // typing: were it read again, a line typed without Enter would need a
    // third Ctrl-D where other filters take two.
    if (ended) return traits_type::eof();
    for (;;) {
      // Cleared first, so that the reason below is this read's own.
      errno = 0;
#ifdef _WIN32
      const int got = ::_read(fd, block, sizeof block);
#else
      const ssize_t got = ::read(fd, block, sizeof block);
#endif
      if (got > 0) {
        setg(block, block, block + got);
        return traits_type::to_int_type(*gptr());
      }
      if (got == 0) {
        ended = true;
        return traits_type::eof();
      }
      if (errno == EINTR) continue;                 // a signal came first: read again
      const int reason = errno != 0 ? errno : EIO;  // a failure the system gave no reason for
      throw std::ios_base::failure("cannot read", std::error_code(reason, std::generic_category()));
    }
  }
};

// Standard input and output as bytes. On Windows descriptors 0, 1 and 2
// start in text mode, where a 0x1A byte ends the input and every '\n' goes
// out as "\r\n"; elsewhere there is nothing to do. Call before any I/O.
inline void binary_streams() {
#ifdef _WIN32
  ::_setmode(0, _O_BINARY);
  ::_setmode(1, _O_BINARY);
  ::_setmode(2, _O_BINARY);
#endif
}

// Descriptor 0 as a stream, for a program's main. Its buffer is in static
// storage: a block of 64 KiB on the stack would leave little of a small one.
inline std::istream& standard_input() {
  static fdbuf buf{0};
  static std::istream stream{&buf};
  return stream;
}

// The bytes a regular file holds after `fd`'s offset, 0 for anything else
// (a pipe, a terminal, a file of the system's that shows size 0).
inline std::uint64_t rest_of(int fd) {
#ifdef _WIN32
  struct _stat64 s {};
  if (::_fstat64(fd, &s) != 0 || (s.st_mode & _S_IFMT) != _S_IFREG) return 0;
  const __int64 at = ::_lseeki64(fd, 0, SEEK_CUR);
#else
  struct stat s {};
  if (::fstat(fd, &s) != 0 || !S_ISREG(s.st_mode)) return 0;
  const off_t at = ::lseek(fd, 0, SEEK_CUR);
#endif
  return at >= 0 && s.st_size > at ? static_cast<std::uint64_t>(s.st_size - at) : 0;
}

// Appends the rest of `fd` to `bytes`: 0 at the end of the input, otherwise
// the errno of the read that failed; std::bad_alloc when the bytes do not fit
// in what the process may still use. The reads go straight into the string:
// a regular file's rest and one byte more (the read that sees the end) are
// granted at once, so it is never copied; a pipe's bytes, or a file that
// grows meanwhile, come 64 KiB at a time into room doubled as it fills, so
// that the copies come to fewer bytes than the input.
inline int read_all(int fd, std::string& bytes) {
  constexpr std::size_t block = std::size_t{1} << 16;
  const std::uint64_t rest = rest_of(fd);
  if (rest >= bytes.max_size() - bytes.size()) throw std::bad_alloc();
  const std::size_t want = rest > 0 ? static_cast<std::size_t>(rest) + 1 : block;
  room(bytes, bytes.size() + want);
  for (;;) {
    if (bytes.size() == bytes.capacity()) room(bytes, bytes.size() + block);
    // Only what one read may fill is zeroed, so a pipe costs no more than
    // its bytes whatever room is spare.
    const std::size_t at = bytes.size(), space = std::min(bytes.capacity() - at, want);
    bytes.resize(at + space);
#ifdef _WIN32
    const int got = ::_read(fd, bytes.data() + at,
                            static_cast<unsigned>(std::min<std::size_t>(space, INT_MAX)));
#else
    const ssize_t got = ::read(fd, bytes.data() + at, space);
#endif
    const int error = errno;
    bytes.resize(at + (got > 0 ? static_cast<std::size_t>(got) : 0));
    if (got == 0) return 0;
    if (got < 0 && error != EINTR) return error;
  }
}

}  // namespace common
