// Seeded draws for the input generators. Only the engine's own output is used
// (no standard distributions), so a seed gives the same input on every
// platform and standard library. Constant time a draw.
// Status: tests/check_test.cpp (the draws' ranges).
#pragma once

#include <cassert>
#include <cstdint>
#include <random>

namespace tools {

using rng = std::mt19937_64;

// Uniform in [0, n) for n >= 1 (modulo bias is irrelevant here).
inline std::uint64_t below(rng& r, std::uint64_t n) {
  assert(n >= 1);
  return r() % n;
}

// Uniform in [lo, hi] for lo <= hi, short of the whole 64-bit range. The
// width is taken in unsigned arithmetic, where it cannot overflow.
inline std::int64_t between(rng& r, std::int64_t lo, std::int64_t hi) {
  assert(lo <= hi);
  const std::uint64_t width = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo);
  assert(width < UINT64_MAX);
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(lo) + below(r, width + 1));
}

}  // namespace tools
