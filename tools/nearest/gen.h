// Inputs for the nearest-neighbour programs: a count and that many points.
// Modes: "uniform" over 0..1e9; "clustered" around a few centres; "duplicate-
// heavy", few distinct places; "small-range", coordinates 0..3, so most
// points have several equally near others; "wide", the whole 32-bit range
// with its extremes mixed in. Linear in the points.
// Status: tests/nearest_test.cpp, and the gen.nearest-valid tool case (every
// mode's input well-formed).
#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "common/memory.h"
#include "tools/task.h"

namespace tools {

inline std::string nearest_gen(rng& r, const gen_options& o) {
  using pair = std::pair<std::int64_t, std::int64_t>;
  constexpr std::int64_t top = 1000000000;
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  const std::int64_t extremes[] = {lo, lo + 1, -1, 0, 1, top, hi - 1, hi};
  auto any = [&](std::int64_t a, std::int64_t b) {
    return pair{between(r, a, b), between(r, a, b)};
  };
  std::vector<pair> centres;
  if (o.mode == "clustered") {
    for (std::uint64_t k = 1 + below(r, 4); k > 0; --k) centres.push_back(any(0, top));
  } else if (o.mode == "duplicate-heavy") {
    for (std::uint64_t k = 1 + below(r, 1 + static_cast<std::uint64_t>(o.size) / 4); k > 0; --k) {
      centres.push_back(any(0, 50));
    }
  }
  // Memory running out is no shorter input: the output grows only once its
  // growth is known to fit, and std::bad_alloc ends the run otherwise.
  std::string out;
  const auto put = [&](std::int64_t v, char end) {
    char digits[24];
    char* last = std::to_chars(digits, digits + 20, v).ptr;
    *last++ = end;
    common::room(out, out.size() + static_cast<std::size_t>(last - digits));
    out.append(digits, last);
  };
  put(o.size, '\n');
  for (int i = 0; i < o.size; ++i) {
    pair p;
    if (o.mode == "clustered") {
      const pair c = centres[below(r, centres.size())];
      p = {std::clamp(c.first + between(r, -1000, 1000), std::int64_t{0}, top),
           std::clamp(c.second + between(r, -1000, 1000), std::int64_t{0}, top)};
    } else if (o.mode == "duplicate-heavy") {
      p = centres[below(r, centres.size())];
    } else if (o.mode == "small-range") {
      p = any(0, 3);
    } else if (o.mode == "wide") {
      p = any(lo, hi);
      if (below(r, 3) == 0) p.first = extremes[below(r, std::size(extremes))];
      if (below(r, 3) == 0) p.second = extremes[below(r, std::size(extremes))];
    } else {
      p = any(0, top);
    }
    put(p.first, ' ');
    put(p.second, '\n');
  }
  return out;
}

}  // namespace tools
