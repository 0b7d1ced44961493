// Buffered output for the programs whose answers are many short numbers: the
// bytes formatted insertion would write for integers and characters, gathered
// in one block and handed to the stream a block at a time. Constant time a call;
// flush at the end. Status: tests/oracle_test.cpp (outputs past the block, byte
// for byte) and tests/guard_test.cpp (a failing stream).
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <ostream>

namespace common {

// The programs make theirs with new: the block would take most of a small
// stack.
struct printer {
  std::ostream& out;
  char buf[1 << 16];
  std::size_t used = 0;
};
static_assert(sizeof printer::buf >= 20, "a buffer holds the longest integer");

inline void flush(printer& p) {
  p.out.write(p.buf, static_cast<std::streamsize>(p.used));
  p.used = 0;
}

// v in plain decimal, a minus sign when negative.
inline void put(printer& p, std::int64_t v) {
  // 20 bytes hold any 64-bit value with its sign.
  static_assert(std::numeric_limits<std::int64_t>::digits10 + 2 <= 20);
  if (sizeof p.buf - p.used < 20) flush(p);
  p.used =
      static_cast<std::size_t>(std::to_chars(p.buf + p.used, p.buf + sizeof p.buf, v).ptr - p.buf);
}

inline void put(printer& p, char c) {
  if (p.used == sizeof p.buf) flush(p);
  p.buf[p.used++] = c;
}

}  // namespace common
