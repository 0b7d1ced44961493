// Seeded draws for the input generators. Only the engine's own output is used
// (no standard distributions), so a seed gives the same input on every
// platform and standard library.
#pragma once

#include <cstdint>
#include <random>

namespace tools {

using rng = std::mt19937_64;

// Uniform in [0, n) for n >= 1 (modulo bias is irrelevant here).
inline std::uint64_t below(rng& r, std::uint64_t n) { return r() % n; }

// Uniform in [lo, hi] for lo <= hi.
inline std::int64_t between(rng& r, std::int64_t lo, std::int64_t hi) {
  return lo + static_cast<std::int64_t>(below(r, static_cast<std::uint64_t>(hi - lo) + 1));
}

}  // namespace tools
