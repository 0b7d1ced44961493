// The programs' standard input: a stream buffer over a file descriptor, a
// 64 KiB block refilled by one read(2) each, the end kept once a read has found
// it; a read the system refuses raises std::ios_base::failure with the system's
// error code, never taken for the end. Constant time a byte. Status: tests/guard_test.cpp
// (Input.*: pipes, short reads, a directory, a terminal's end, a signal).
#pragma once

#include <cerrno>
#include <ios>
#include <istream>
#include <streambuf>
#include <system_error>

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

}  // namespace common
