// The pattern word and the counting modulus shared by both counters. W(1) = "a",
// W(k+1) = W(k) + letter k+1 + W(k); the family ends at W(26) (2^26 - 1 letters),
// and the letter at 1-based position m of any member is 'a' + (trailing zero bits
// of m). buildPattern is linear in its result; add, add32 constant, isPower log.
// Status: tests/seqcount_test.cpp (the family's lengths and letters).
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "common/memory.h"

namespace seqcount {

inline constexpr std::int64_t mod = 998244353;
static_assert(2 * (mod - 1) <= std::numeric_limits<std::int32_t>::max(),
              "the sum of two counts fits a 32-bit lane");

// W(k) for the smallest k >= 2 with 2^k - 1 >= n, or W(26) when none is.
inline std::string buildPattern(std::size_t n) {
  std::string w = "a";
  for (char c = 'b'; c <= 'z'; ++c) {
    // In place, so that a step holds the word once and its growth is checked.
    const std::size_t half = w.size();
    common::room(w, 2 * half + 1);
    w += c;
    w.append(w, 0, half);
    if (w.size() >= n) break;
  }
  return w;
}

// (a + b) mod 998244353 for a, b in [0, mod): one comparison, one subtraction.
inline std::int64_t add(std::int64_t a, std::int64_t b) {
  assert(0 <= a && a < mod && 0 <= b && b < mod);
  std::int64_t s = a + b;
  return s > mod - 1 ? s - mod : s;
}

// add for the 32-bit lanes of a row of counts: the same sum and the same one
// comparison and subtraction. For a, b in [0, mod) the sum stays below 2^31,
// so it fits the lane, and a loop of it vectorises where the 64-bit one
// cannot (no 64-bit compare in baseline x86-64).
inline std::int32_t add32(std::int32_t a, std::int32_t b) {
  assert(0 <= a && a < mod && 0 <= b && b < mod);
  std::int32_t s = a + b;
  return s > std::int32_t{mod - 1} ? s - std::int32_t{mod} : s;
}

// Whether x >= 1 is a power of two (false for x <= 0, which no caller passes).
inline bool isPower(std::int32_t x) {
  while (x > 0 && x % 2 == 0) x /= 2;
  return x == 1;
}

}  // namespace seqcount
