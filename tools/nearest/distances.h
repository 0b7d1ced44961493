// For each point of a set the smallest Manhattan distance to another point
// and the first input position at that distance, by four sweeps over a
// Fenwick tree of prefix minima (one per quadrant): O(n log n) time, about
// nearest_distances_bytes a point of memory. Independent of the programs.
// Status: tests/check_test.cpp (against tests/reference/nearest_brute.h).
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace tools {

struct nearest_found {
  std::int64_t distance = 0;
  std::int32_t at = -1;  // 0-based position of the match; -1 when there is no other point
};

namespace internal {

// A quadrant's candidate: x' + y' of a point and its position, the least
// sum first and of equal sums the first position.
struct entry {
  std::int64_t sum;
  std::uint32_t at;
};

inline bool less(const entry& a, const entry& b) {
  return a.sum < b.sum || (a.sum == b.sum && a.at < b.at);
}

inline constexpr entry none{std::numeric_limits<std::int64_t>::max(),
                            std::numeric_limits<std::uint32_t>::max()};

}  // namespace internal

// What nearest_distances allocates for each point, the answer included: the
// answer, two position arrays and a tree node.
inline constexpr std::size_t nearest_distances_bytes =
    sizeof(nearest_found) + 2 * sizeof(std::uint32_t) + sizeof(internal::entry);

// P has int32 members x and y. Each point i is matched to the least (d, j)
// over all j != i. In the quadrant (sx, sy) the coordinates are x' = sx x,
// y' = sy y, and i sees j when (x', y', sx j) of j is greater than i's and
// y'_j >= y'_i: then d = (x'_j + y'_j) - (x'_i + y'_i). Every other point
// is seen from i in one of the four, points at one place included (their
// order flips with sx), so the least over the quadrants is the answer.
template <class P>
std::vector<nearest_found> nearest_distances(const std::vector<P>& a) {
  using namespace internal;
  assert(a.size() <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()));
  const std::size_t n = a.size();
  std::vector<nearest_found> found(n);
  if (n < 2) return found;

  // Each point's rank among the distinct y values, 0 for the least.
  std::vector<std::uint32_t> order(n), rank(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = static_cast<std::uint32_t>(i);
  std::sort(order.begin(), order.end(),
            [&](std::uint32_t i, std::uint32_t j) { return a[i].y < a[j].y; });
  std::size_t ranks = 0;
  for (std::size_t k = 0; k < n; ++k) {
    if (k > 0 && a[order[k]].y != a[order[k - 1]].y) ++ranks;
    rank[order[k]] = static_cast<std::uint32_t>(ranks);
  }
  ++ranks;

  std::vector<entry> tree(ranks + 1);
  std::vector<std::uint32_t>& sweep = order;
  for (const std::int64_t sy : {1, -1}) {
    // Descending (x, sy y, j): the sweep order of quadrant (1, sy); read
    // backwards it is the order of (-1, -sy).
    std::sort(sweep.begin(), sweep.end(), [&](std::uint32_t i, std::uint32_t j) {
      const std::int64_t yi = sy * a[i].y, yj = sy * a[j].y;
      return a[i].x != a[j].x ? a[i].x > a[j].x : yi != yj ? yi > yj : i > j;
    });
    for (const std::int64_t sx : {1, -1}) {
      const std::int64_t qy = sx * sy;  // the y sign of this quadrant
      std::fill(tree.begin(), tree.end(), none);
      for (std::size_t k = 0; k < n; ++k) {
        const std::uint32_t i = sweep[sx == 1 ? k : n - 1 - k];
        const std::int64_t sum = sx * a[i].x + qy * a[i].y;
        // Fenwick positions 1..ranks, the greatest y' first, so that
        // "y' at least y'_i" is a prefix.
        const std::size_t position = qy == 1 ? ranks - rank[i] : rank[i] + std::size_t{1};
        entry best = none;
        for (std::size_t p = position; p > 0; p &= p - 1) {
          if (less(tree[p], best)) best = tree[p];
        }
        nearest_found& g = found[i];
        if (best.at != none.at) {  // none's sum is no point's: no distance to take from it
          const std::int64_t d = best.sum - sum;
          const auto at = static_cast<std::int32_t>(best.at);
          if (g.at < 0 || d < g.distance || (d == g.distance && at < g.at)) g = {d, at};
        }
        const entry mine{sum, i};
        for (std::size_t p = position; p <= ranks; p += p & (~p + 1)) {
          if (less(mine, tree[p])) tree[p] = mine;
        }
      }
    }
  }
  return found;
}

}  // namespace tools
