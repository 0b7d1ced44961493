// For each point of a set the smallest Manhattan distance to another point
// and the first input position at that distance: four sweeps, the points laid
// out in each one's order, over a Fenwick tree of prefix minima (one per
// quadrant); O(n log n) time, nearest_distances_bytes a point at the peak;
// independent of the programs. Status: tests/check_test.cpp (the brute force).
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

// A value of up to 33 bits above a position (31 bits) in one word, so that
// the least word is the least value and of equal values the first position:
// a quadrant's candidate (x' + y' of a point, made 0..2^33 - 2 by the
// quadrant's bias) and a match (the distance, at most 2^33 - 2).
using entry = std::uint64_t;
inline constexpr int at_bits = 31;
inline constexpr entry at_mask = (entry{1} << at_bits) - 1;
inline constexpr entry none = std::numeric_limits<entry>::max();
static_assert(std::numeric_limits<entry>::digits >= 33 + at_bits,
              "a value of 33 bits and a position fit in an entry");
static_assert((((entry{1} << 33) - 2) << at_bits | at_mask) < none, "no entry is `none`");

// A point as the sweeps read it, laid out in the order of the sweep at hand
// so that a pass reads and writes it straight through: its coordinates, the
// rank of its y among the distinct y values (0 for the least), its position
// and its best match so far (`none` before any).
struct swept {
  std::int32_t x, y;
  std::uint32_t rank, at;
  entry best;
};

// What makes s x + t y at least 0 for 32-bit x and y, s and t each 1 or -1:
// then it is at most 2^33 - 2.
inline constexpr std::int64_t bias(std::int64_t s, std::int64_t t) {
  const std::int64_t low = std::int64_t{1} << 31;
  return (s == 1 ? low : low - 1) + (t == 1 ? low : low - 1);
}

// The four sweeps over s, the points with their ranks among `ranks` distinct
// y values: each point's best match from every quadrant (see below).
inline void sweeps(std::vector<swept>& s, std::uint32_t ranks) {
  const std::size_t n = s.size();
  std::vector<entry> tree(std::size_t{ranks} + 1);
  for (const std::int64_t sy : {1, -1}) {
    // Descending (x, sy y, j): the sweep order of quadrant (1, sy); read
    // backwards it is the order of (-1, -sy). The rank stands for y, in
    // y's order, and an x and a rank make one word.
    const auto key = [&](const swept& p) {
      const std::uint32_t r = sy == 1 ? p.rank : ranks - 1 - p.rank;
      return std::uint64_t{static_cast<std::uint32_t>(p.x) ^ 0x80000000u} << 32 | r;
    };
    std::sort(s.begin(), s.end(), [&](const swept& p, const swept& q) {
      const std::uint64_t kp = key(p), kq = key(q);
      return kp != kq ? kp > kq : p.at > q.at;
    });
    for (const std::int64_t sx : {1, -1}) {
      const std::int64_t qy = sx * sy;  // the y sign of this quadrant
      const std::int64_t shift = bias(sx, qy);
      std::fill(tree.begin(), tree.end(), none);
      for (std::size_t k = 0; k < n; ++k) {
        swept& p = s[sx == 1 ? k : n - 1 - k];
        const auto sum = static_cast<entry>(sx * p.x + qy * p.y + shift);
        // Fenwick positions 1..ranks, the greatest y' first, so that
        // "y' at least y'_i" is a prefix.
        const std::size_t position = qy == 1 ? ranks - p.rank : p.rank + std::size_t{1};
        entry seen = none;
        for (std::size_t q = position; q > 0; q &= q - 1) seen = std::min(seen, tree[q]);
        if (seen != none) {  // the distance above the match's position
          p.best = std::min(p.best, ((seen >> at_bits) - sum) << at_bits | (seen & at_mask));
        }
        // A node holds the least entry of the range it covers, and each
        // range above it covers its own: once a node keeps a lesser entry,
        // so does every node above, and the update stops there.
        const entry mine = sum << at_bits | p.at;
        for (std::size_t q = position; q <= ranks && mine < tree[q]; q += q & (~q + 1)) {
          tree[q] = mine;
        }
      }
    }
  }
}

}  // namespace internal

// What nearest_distances holds for each point at its peak: the point in
// sweep order, with a tree node during the sweeps and then the answer.
inline constexpr std::size_t nearest_distances_bytes =
    sizeof(internal::swept) + std::max(sizeof(internal::entry), sizeof(nearest_found));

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
  if (n < 2) return std::vector<nearest_found>(n);

  // The points sorted by y, each given the rank of its y.
  std::vector<swept> s(n);
  for (std::size_t i = 0; i < n; ++i) {
    s[i] = {a[i].x, a[i].y, 0, static_cast<std::uint32_t>(i), none};
  }
  std::sort(s.begin(), s.end(), [](const swept& p, const swept& q) { return p.y < q.y; });
  std::uint32_t ranks = 0;
  for (std::size_t k = 0; k < n; ++k) {
    if (k > 0 && s[k].y != s[k - 1].y) ++ranks;
    s[k].rank = ranks;
  }
  sweeps(s, ranks + 1);
  // The tree freed, the answers in input order; with two points or more,
  // every point has a match.
  std::vector<nearest_found> found(n);
  for (const swept& p : s) {
    assert(p.best != none);
    found[p.at] = {static_cast<std::int64_t>(p.best >> at_bits),
                   static_cast<std::int32_t>(p.best & at_mask)};
  }
  return found;
}

}  // namespace tools
