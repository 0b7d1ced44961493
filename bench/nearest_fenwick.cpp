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

struct best {
  std::int64_t sum;  // a + b of the point
  std::int64_t id;
};

constexpr best none{std::numeric_limits<std::int64_t>::max(), -1};

// Prefix minima over ranks 1..n.
struct fenwick {
  std::vector<best> t;
  explicit fenwick(std::size_t n) : t(n + 1, none) {}
  void add(std::size_t i, best v) {
    for (; i < t.size(); i += i & (~i + 1)) {
      if (v.sum < t[i].sum) t[i] = v;
    }
  }
  best least(std::size_t i) const {
    best m = none;
    for (; i > 0; i -= i & (~i + 1)) {
      if (t[i].sum < m.sum) m = t[i];
    }
    return m;
  }
};

}  // namespace

int main() {
  const peer::points p = peer::read_points();
  const std::size_t n = p.x.size();
  std::vector<std::int64_t> dist(n, std::numeric_limits<std::int64_t>::max()), match(n, -1);
  std::vector<std::uint32_t> order(n);
  std::iota(order.begin(), order.end(), 0u);

  // Points at one place: each takes a neighbour in the sorted run.
  std::sort(order.begin(), order.end(), [&](std::uint32_t i, std::uint32_t j) {
    return p.x[i] != p.x[j] ? p.x[i] < p.x[j] : p.y[i] < p.y[j];
  });
  for (std::size_t k = 0; k + 1 < n; ++k) {
    const std::uint32_t i = order[k], j = order[k + 1];
    if (p.x[i] == p.x[j] && p.y[i] == p.y[j]) {
      dist[i] = dist[j] = 0;
      match[i] = j;
      match[j] = i;
    }
  }

  std::vector<std::int64_t> a(n), b(n), diff(n);
  std::vector<std::size_t> rank(n);
  for (int sym = 0; sym < 4; ++sym) {
    const bool swap = sym & 1, negate = sym & 2;
    for (std::size_t i = 0; i < n; ++i) {
      a[i] = swap ? p.y[i] : p.x[i];
      b[i] = swap ? p.x[i] : p.y[i];
      if (negate) a[i] = -a[i];
    }
    std::sort(order.begin(), order.end(), [&](std::uint32_t i, std::uint32_t j) {
      return a[i] != a[j] ? a[i] > a[j] : b[i] > b[j];
    });
    for (std::size_t i = 0; i < n; ++i) diff[i] = b[i] - a[i];
    std::vector<std::int64_t> values = diff;
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    // Rank 1 for the largest b - a, so a prefix holds those at or above.
    for (std::size_t i = 0; i < n; ++i) {
      rank[i] = values.size() -
                static_cast<std::size_t>(std::lower_bound(values.begin(), values.end(), diff[i]) -
                                         values.begin());
    }
    for (int side = 0; side < 2; ++side) {
      // The negated symmetry: order reversed, b - a negated, a + b negated.
      const std::int64_t sign = side == 0 ? 1 : -1;
      fenwick f(values.size());
      for (std::size_t k = 0; k < n; ++k) {
        const std::uint32_t i = order[side == 0 ? k : n - 1 - k];
        const std::size_t r = side == 0 ? rank[i] : values.size() + 1 - rank[i];
        const std::int64_t s = sign * (a[i] + b[i]);
        const best q = f.least(r);
        if (q.id >= 0 && q.sum - s < dist[i]) {
          dist[i] = q.sum - s;
          match[i] = q.id;
        }
        f.add(r, {s, i});
      }
    }
  }
  peer::write(match);
  return 0;
}
