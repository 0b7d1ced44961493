// nearest-fenwick: a benchmark peer, the usual sort-and-sweep for all nearest
// neighbours under the L1 metric. Within one closed quadrant of a point p the
// distance is linear: for q with q.x >= p.x and q.y >= p.y it is
// (q.x + q.y) - (p.x + p.y), and likewise with x - y, y - x or -(x + y) in the
// other three. So sweeping the points in order of x, with a Fenwick tree over
// the ranks of y that keeps the least such value (and its point) seen so far,
// gives each point its nearest in the quadrant behind it. Two orders, by
// (x, y) and by (x, -y), each swept both ways, cover the four quadrants.
// Points at one place: whichever comes later in an order sees the earlier,
// and the opposite sweep the other way round, so each finds another at
// distance 0 and never itself. Radix sorts; O(n log n).
#include <cstdint>
#include <limits>
#include <vector>

#include "bench/nearest_io.h"

namespace {

using u32 = std::uint32_t;
using u64 = std::uint64_t;

// A (value, id) pair as one word in the same order: the value shifted by 2^32
// into 0..2^33 (the four quadrant values of 32-bit points stay within
// +-2^32), times 2^30, plus an id below 2^30.
constexpr int id_bits = 30;
constexpr u64 id_mask = (u64{1} << id_bits) - 1;
constexpr u64 empty = std::numeric_limits<u64>::max();
u64 pack(std::int64_t value, u32 id) {
  return static_cast<u64>(value + (std::int64_t{1} << 32)) << id_bits | id;
}
std::int64_t value_of(u64 s) {
  return static_cast<std::int64_t>(s >> id_bits) - (std::int64_t{1} << 32);
}

// Stable sort of `ids` by key(id), two 16-bit digits; `tmp` as large.
template <class key_fn>
void radix(std::vector<u32>& ids, std::vector<u32>& tmp, key_fn key) {
  for (int shift = 0; shift < 32; shift += 16) {
    std::vector<u32> count(1 << 16, 0);
    for (const u32 i : ids) ++count[key(i) >> shift & 0xffff];
    u32 sum = 0;
    for (u32& c : count) {
      const u32 c0 = c;
      c = sum;
      sum += c0;
    }
    for (const u32 i : ids) tmp[count[key(i) >> shift & 0xffff]++] = i;
    ids.swap(tmp);
  }
}

// Prefix minima over 1..size. An entry's range holds the ranges of the
// entries before it on an update path, so its minimum is at most theirs: the
// first entry that s does not improve ends the walk.
void add(std::vector<u64>& f, std::size_t i, u64 s) {
  for (; i < f.size() && s < f[i]; i += i & (~i + 1)) f[i] = s;
}
u64 least(const std::vector<u64>& f, std::size_t i) {
  u64 m = empty;
  for (; i > 0; i &= i - 1) m = f[i] < m ? f[i] : m;
  return m;
}

}  // namespace

int main() {
  const peer::points p = peer::read_points();
  const std::size_t n = p.x.size();
  // Coordinates as unsigned words in the same order.
  std::vector<u32> ux(n), uy(n);
  for (std::size_t i = 0; i < n; ++i) {
    ux[i] = static_cast<u32>(p.x[i]) ^ 0x80000000u;
    uy[i] = static_cast<u32>(p.y[i]) ^ 0x80000000u;
  }

  std::vector<u32> by_y(n), tmp(n);
  for (std::size_t i = 0; i < n; ++i) by_y[i] = static_cast<u32>(i);
  radix(by_y, tmp, [&](u32 i) { return uy[i]; });
  std::vector<u32> rank(n);  // dense ranks of y from 1
  u32 ranks = 0;
  for (std::size_t k = 0; k < n; ++k) {
    if (k == 0 || uy[by_y[k]] != uy[by_y[k - 1]]) ++ranks;
    rank[by_y[k]] = ranks;
  }
  // By (x, y), and by (x, -y): the stable sort by x of the y order, forwards
  // and backwards.
  std::vector<u32> up = by_y, down(by_y.rbegin(), by_y.rend());
  radix(up, tmp, [&](u32 i) { return ux[i]; });
  radix(down, tmp, [&](u32 i) { return ux[i]; });

  // Per point (distance, match) packed as a score, the least kept.
  std::vector<u64> best(n, empty);
  std::vector<u64> f(ranks + 1), score(n), found(n);
  std::vector<u32> at(n);
  // Sweeps one order both ways. Forwards, each point takes the least score
  // among those before it at its rank and below (above if `falling`), with
  // `value` as its score; backwards, among those after it at its rank and
  // above (below), with `value` negated. The scores and ranks are laid out in
  // the sweep's order first, so the sweeps read them sequentially.
  auto sweep = [&](const std::vector<u32>& order, bool falling, auto value) {
    for (int side = 0; side < 2; ++side) {
      for (std::size_t k = 0; k < n; ++k) {
        const u32 i = order[k];
        const std::int64_t v = value(i);
        score[k] = pack(side == 0 ? v : -v, i);
        at[k] = (side == 0) != falling ? rank[i] : ranks + 1 - rank[i];
      }
      std::fill(f.begin(), f.end(), empty);
      std::fill(found.begin(), found.end(), empty);
      for (std::size_t step = 0; step < n; ++step) {
        const std::size_t k = side == 0 ? step : n - 1 - step;
        const u64 m = least(f, at[k]);
        // Below 2^34 for 32-bit points.
        if (m != empty)
          found[k] = static_cast<u64>(value_of(m) - value_of(score[k])) << id_bits | (m & id_mask);
        add(f, at[k], score[k]);
      }
      for (std::size_t k = 0; k < n; ++k) {
        u64& b = best[order[k]];
        b = found[k] < b ? found[k] : b;
      }
    }
  };
  auto x = [&](u32 i) -> std::int64_t { return p.x[i]; };
  auto y = [&](u32 i) -> std::int64_t { return p.y[i]; };
  // Forwards x' <= x, y' <= y, backwards x' >= x, y' >= y (by x + y); then
  // forwards x' <= x, y' >= y, backwards x' >= x, y' <= y (by y - x).
  sweep(up, false, [&](u32 i) { return -x(i) - y(i); });
  sweep(down, true, [&](u32 i) { return y(i) - x(i); });

  std::vector<std::int64_t> match(n);
  for (std::size_t i = 0; i < n; ++i) {
    match[i] = best[i] == empty ? -1 : static_cast<std::int64_t>(best[i] & id_mask);
  }
  peer::write(match);
  return 0;
}
