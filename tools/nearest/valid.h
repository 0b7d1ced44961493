// The validator of nearest inputs, as strict as a judge's: a line with the
// count n, 1 <= n <= 10^6, then n lines of two 32-bit coordinates x y, and
// nothing else. Linear in the input.
// Status: tests/judge_test.cpp shows each verdict.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "tools/strict.h"

namespace tools {

// The most points the problem package states and its data reaches.
inline constexpr std::int64_t nearest_most = 1000000;

// An empty string when the input is well-formed, otherwise its first violation.
inline std::string nearest_valid(const std::string& input) {
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  strict s = reader(input);
  std::int64_t n = 0, v = 0;
  if (!integer(s, "the count n", 1, nearest_most, n) || !newline(s)) return s.why;
  for (std::int64_t i = 1; i <= n; ++i) {
    const std::string which = " of point " + std::to_string(i);
    if (!integer(s, "x" + which, lo, hi, v) || !space(s) || !integer(s, "y" + which, lo, hi, v) ||
        !newline(s)) {
      return s.why;
    }
  }
  end(s);
  return s.why;
}

}  // namespace tools
