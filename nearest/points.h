// Points, match records and the input and output that both nearest-neighbour
// programs share. A point keeps its 0-based input position `id` through any
// reordering; best[id] is (distance, id of the match), or `unmatched` while no
// other point has been offered to it. Reading and writing are linear in n.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <istream>
#include <limits>
#include <ostream>
#include <utility>
#include <vector>

namespace nearest {

struct point {
  std::int32_t x, y, id;
};

// The point reader's running counter: the next point read takes it as its id.
// read_points sets it to 0, so every run numbers its points from 0.
inline std::int32_t no = 0;

// The id is taken before the extractions, so a point keeps its position even
// once the stream has stopped extracting (x and y then stay as they were).
inline std::istream& operator>>(std::istream& in, point& p) {
  p.id = no++;
  return in >> p.x >> p.y;
}

// (first, second), compared lexicographically.
using pll = std::pair<std::int64_t, std::int64_t>;

// A match record before any offer: farther than any two 32-bit points can be
// apart (under 2^34), so the first offer always replaces it.
inline constexpr pll unmatched{std::numeric_limits<std::int64_t>::max(), -1};

// The count; a negative one reads as 0, a missing one is 0 already.
inline std::int32_t read_count(std::istream& in) {
  std::int32_t n = 0;
  in >> n;
  return n < 0 ? 0 : n;
}

// Whether n points at `bytes` each fit in this machine's physical memory.
// Large allocations are only backed when first touched, so the allocator
// alone may accept a count whose points then end in the system's
// out-of-memory killer; a count beyond the memory is refused before that.
inline bool fits(std::int32_t n, std::size_t bytes) {
  const long pages = sysconf(_SC_PHYS_PAGES), page = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || page <= 0) return true;  // unknown: the allocator decides
  const auto memory = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page);
  return static_cast<std::uint64_t>(n) * bytes <= memory;
}

// The one line, and the exit status, of a run whose points cannot be held.
inline int too_many(std::ostream& err, const char* program, std::int32_t n) {
  err << program << ": " << n << " points need more memory than this machine has\n";
  return 1;
}

// n points, zero-filled, then read in array order: point k takes id k, and a
// coordinate the input does not supply (it ended, or held a token that is not
// an integer) stays 0.
inline std::vector<point> read_points(std::istream& in, std::int32_t n) {
  std::vector<point> a(static_cast<std::size_t>(n));
  no = 0;
  for (point& p : a) in >> p;
  return a;
}

// For each id in order its match's 1-based position and a space (0 when
// unmatched), then one line feed.
inline void write(std::ostream& out, const std::vector<pll>& best) {
  for (const pll& b : best) out << b.second + 1 << ' ';
  out << '\n';
}

}  // namespace nearest
