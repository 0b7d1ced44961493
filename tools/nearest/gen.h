// Inputs for the nearest-neighbour programs, a count and that many points, in
// modes uniform, clustered, duplicate-heavy, small-range and wide (contest-gen's
// manual). Each point is written as it is drawn: linear time, constant memory but
// for duplicate-heavy's centres (2 bytes each, one for every 4 points at most).
// Status: tests/nearest_gen_test.cpp (each mode's promise), tests/cases/contest-gen.cases.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

#include "common/memory.h"
#include "tools/task.h"

namespace tools {

// The square duplicate-heavy's centres lie in, 0..nearest_few on each axis.
inline constexpr std::int64_t nearest_few = 50;

inline void nearest_gen(rng& r, const gen_options& o, sink& s) {
  using pair = std::pair<std::int64_t, std::int64_t>;
  assert(o.size >= 0);
  constexpr std::int64_t top = 1000000000;
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  const std::int64_t extremes[] = {lo, lo + 1, -1, 0, 1, top, hi - 1, hi};
  auto any = [&](std::int64_t a, std::int64_t b) {
    return pair{between(r, a, b), between(r, a, b)};
  };
  pair clusters[4];
  std::size_t count = 0;
  using place = std::pair<std::uint8_t, std::uint8_t>;
  static_assert(nearest_few <= std::numeric_limits<std::uint8_t>::max());
  std::vector<place> places;
  if (o.mode == "clustered") {
    count = 1 + below(r, std::size(clusters));
    for (std::size_t k = 0; k < count; ++k) clusters[k] = any(0, top);
  } else if (o.mode == "duplicate-heavy") {
    count = 1 + below(r, 1 + static_cast<std::uint64_t>(o.size) / 4);
    common::room(places, count);
    for (std::size_t k = 0; k < count; ++k) {
      const pair c = any(0, nearest_few);
      places.emplace_back(static_cast<std::uint8_t>(c.first), static_cast<std::uint8_t>(c.second));
    }
  }
  number(s, o.size);
  put(s, '\n');
  for (int i = 0; i < o.size && ok(s); ++i) {
    pair p;
    if (o.mode == "clustered") {
      const pair c = clusters[below(r, count)];
      p = {std::clamp(c.first + between(r, -1000, 1000), std::int64_t{0}, top),
           std::clamp(c.second + between(r, -1000, 1000), std::int64_t{0}, top)};
    } else if (o.mode == "duplicate-heavy") {
      const place c = places[below(r, count)];
      p = {c.first, c.second};
    } else if (o.mode == "small-range") {
      p = any(0, 3);
    } else if (o.mode == "wide") {
      p = any(lo, hi);
      if (below(r, 3) == 0) p.first = extremes[below(r, std::size(extremes))];
      if (below(r, 3) == 0) p.second = extremes[below(r, std::size(extremes))];
    } else {
      p = any(0, top);
    }
    number(s, p.first);
    put(s, ' ');
    number(s, p.second);
    put(s, '\n');
  }
}

}  // namespace tools
