// nearest-fenwick: a benchmark peer, the usual sort-and-sweep for all nearest
// neighbours under the L1 metric. For a point p the region q.a >= p.a,
// q.b - q.a >= p.b - p.a (a, b the coordinates after one of the eight
// symmetries of the square) holds exactly the points where
// |dx| + |dy| = (q.a + q.b) - (p.a + p.b); the eight images of that octant
// cover the plane. Sweeping by a descending, a Fenwick tree over the ranks of
// b - a keeps the least a + b seen. A symmetry and its negation share one
// order, reversed, and one ranking, mirrored. Points at the same place are
// matched to each other beforehand. O(n log n).
#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <vector>

#include "bench/nearest_io.h"

namespace {

// Prefix minima of (a + b) over ranks 1..n, with the position holding each.
struct fenwick {
  std::vector<std::int64_t> sum;
  std::vector<std::uint32_t> at;
  explicit fenwick(std::size_t n)
      : sum(n + 1, std::numeric_limits<std::int64_t>::max()), at(n + 1, 0) {}
  // Each entry covers its children's ranges, so its minimum is at most
  // theirs: the first that s does not improve ends the walk.
  void add(std::size_t i, std::int64_t s, std::uint32_t id) {
    for (; i < sum.size() && s < sum[i]; i += i & (~i + 1)) {
      sum[i] = s;
      at[i] = id;
    }
  }
  // The index of the least entry in 1..i, 0 when all are empty.
  std::size_t least(std::size_t i) const {
    std::size_t m = 0;
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    for (; i > 0; i -= i & (~i + 1)) {
      if (sum[i] < best) {
        best = sum[i];
        m = i;
      }
    }
    return m;
  }
};

struct item {
  std::int64_t a, b;
  std::uint32_t id;
};

}  // namespace

int main() {
  const peer::points p = peer::read_points();
  const std::size_t n = p.x.size();
  std::vector<std::int64_t> dist(n, std::numeric_limits<std::int64_t>::max()), match(n, -1);
  std::vector<item> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = {p.x[i], p.y[i], static_cast<std::uint32_t>(i)};

  // Points at one place: each takes a neighbour in the sorted run.
  std::sort(v.begin(), v.end(),
            [](const item& l, const item& r) { return l.a != r.a ? l.a < r.a : l.b < r.b; });
  for (std::size_t k = 0; k + 1 < n; ++k) {
    if (v[k].a == v[k + 1].a && v[k].b == v[k + 1].b) {
      dist[v[k].id] = dist[v[k + 1].id] = 0;
      match[v[k].id] = v[k + 1].id;
      match[v[k + 1].id] = v[k].id;
    }
  }

  std::vector<std::pair<std::int64_t, std::uint32_t>> diff(n);
  std::vector<std::uint32_t> rank(n);  // by position in v
  for (int sym = 0; sym < 4; ++sym) {
    const bool swap = sym & 1, negate = sym & 2;
    for (std::size_t i = 0; i < n; ++i) {
      const std::int64_t x = p.x[i], y = p.y[i];
      v[i] = {negate ? -(swap ? y : x) : swap ? y : x, swap ? x : y, static_cast<std::uint32_t>(i)};
    }
    std::sort(v.begin(), v.end(),
              [](const item& l, const item& r) { return l.a != r.a ? l.a > r.a : l.b > r.b; });
    // Rank 1 for the largest b - a, so a prefix holds those at or above.
    for (std::size_t k = 0; k < n; ++k) diff[k] = {v[k].a - v[k].b, static_cast<std::uint32_t>(k)};
    std::sort(diff.begin(), diff.end());
    std::uint32_t ranks = 0;
    for (std::size_t k = 0; k < n; ++k) {
      if (k == 0 || diff[k].first != diff[k - 1].first) ++ranks;
      rank[diff[k].second] = ranks;
    }
    for (int side = 0; side < 2; ++side) {
      // The negated symmetry: order reversed, b - a negated, a + b negated.
      const std::int64_t sign = side == 0 ? 1 : -1;
      fenwick f(ranks);
      for (std::size_t k = 0; k < n; ++k) {
        const std::size_t at = side == 0 ? k : n - 1 - k;
        const item& q = v[at];
        const std::size_t r = side == 0 ? rank[at] : ranks + 1 - rank[at];
        const std::int64_t s = sign * (q.a + q.b);
        const std::size_t m = f.least(r);
        if (m != 0 && f.sum[m] - s < dist[q.id]) {
          dist[q.id] = f.sum[m] - s;
          match[q.id] = f.at[m];
        }
        f.add(r, s, q.id);
      }
    }
  }
  peer::write(match);
  return 0;
}
