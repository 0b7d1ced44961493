// Points, match records and the input and output both nearest-neighbour
// programs share. A point keeps its 0-based input position `id` through any
// reordering; best[id] is (distance, id of the match), or `unmatched` while no
// other point was offered to it. Reading and writing are linear in n. Status:
// tests/nearest_test.cpp (Points.*), tests/oracle_test.cpp (readers, output bytes).
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "common/pages.h"
#include "common/print.h"
#include "common/scan.h"

namespace nearest {

struct point {
  std::int32_t x, y, id;
};

// (first, second), compared lexicographically.
using pll = std::pair<std::int64_t, std::int64_t>;

// A match record before any offer: farther than any two 32-bit points can be
// apart (under 2^34), so the first offer always replaces it.
inline constexpr pll unmatched{std::numeric_limits<std::int64_t>::max(), -1};

// The count, from a stream or the scanner; a negative one reads as 0, a
// missing one is 0 already.
template <class source>
std::int32_t read_count(source& in) {
  std::int32_t n = 0;
  common::get(in, n);
  return n < 0 ? 0 : n;
}

// n points, zero-filled, then read in array order: point k takes id k, and a
// coordinate the input does not supply (it ended, or held a token that is not
// an integer) stays 0. On huge pages where the system has them, for the fast
// program's sort.
template <class source>
std::vector<point> read_points(source& in, std::int32_t n) {
  std::vector<point> a = common::filled(static_cast<std::size_t>(n), point{});
  std::int32_t id = 0;
  for (point& p : a) {
    p.id = id++;
    common::get(in, p.x);
    common::get(in, p.y);
  }
  return a;
}

// For each id in order its match's 1-based position and a space (0 when
// unmatched), then one line feed.
inline void write(std::ostream& out, const std::vector<pll>& best) {
  const std::unique_ptr<common::printer> p(new common::printer{out, {}, 0});
  common::printer& o = *p;
  for (const pll& b : best) {
    put(o, b.second + 1);
    put(o, ' ');
  }
  put(o, '\n');
  flush(o);
}

}  // namespace nearest
