// A plausible fault the data must catch: each quadrant's nearest point is
// found exactly, but the distance the candidates are compared by is kept
// in 32 bits, which is right only while points are less than 2^31 apart.
// Its trap: the secret case 03-corners. Otherwise four sweeps, one a
// quadrant, over two sorted copies of the points each walked both ways, with a
// Fenwick tree of minima over y's ranks: O(n log n).
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// A point as the sweeps read it, in their order: its rank among the distinct
// ys and its input position.
struct point {
  std::int64_t x = 0, y = 0;
  std::uint32_t rank = 0, id = 0;
};

// A point's nearest of one order's sweeps and the distance it was taken at
// (at: the position plus 1, 0 for none).
struct found {
  std::int32_t dist = INT32_MAX;
  std::uint32_t at = 0;
};

// Sort keys and the tree's words hold a value and a position in one word, so
// that the least word is the least value: a coordinate plus 2^31 fits in 32
// bits, a key u + v plus 2^33 in 34, and a position in 20.
constexpr int id_bits = 20;
constexpr std::uint64_t ids = (std::uint64_t{1} << id_bits) - 1;
constexpr std::int64_t half = std::int64_t{1} << 31, offset = std::int64_t{1} << 33;
static_assert(1'000'000 <= ids);

void offer(found& into, found f) {
  if (f.at != 0 && (into.at == 0 || f.dist < into.dist)) into = f;
}

int main() {
  // Read whole and parsed by hand: std::cin's parsing took a fifth of the
  // run.
  std::string in;
  static char block[1 << 16];  // off the stack
  for (std::size_t got; (got = std::fread(block, 1, sizeof block, stdin)) > 0;)
    in.append(block, got);
  std::size_t at = 0;
  auto next = [&] {
    while (at < in.size() && (in[at] < '0' || in[at] > '9') && in[at] != '-') ++at;
    const bool minus = at < in.size() && in[at] == '-';
    std::int64_t v = 0;
    for (at += minus ? 1 : 0; at < in.size() && in[at] >= '0' && in[at] <= '9'; ++at)
      v = 10 * v + (in[at] - '0');
    return minus ? -v : v;
  };
  const auto n = static_cast<std::uint32_t>(next());
  std::vector<std::int64_t> x(n), y(n);
  std::vector<std::uint64_t> by_y(n);
  for (std::uint32_t i = 0; i < n; ++i) {
    x[i] = next();
    y[i] = next();
    by_y[i] = (static_cast<std::uint64_t>(y[i] + half) << id_bits) | i;
  }
  std::sort(by_y.begin(), by_y.end());
  std::vector<std::uint32_t> rank(n);
  std::uint32_t m = 0;
  for (std::size_t k = 0; k < n; ++k) {
    if (k > 0 && by_y[k] >> id_bits != by_y[k - 1] >> id_bits) ++m;
    rank[by_y[k] & ids] = m;
  }
  m += n > 0 ? 1 : 0;
  struct keyed {
    std::uint64_t key;
    std::uint32_t id;
  };
  std::vector<keyed> by_x(n);
  for (std::uint32_t i = 0; i < n; ++i)
    by_x[i] = {
        (static_cast<std::uint64_t>(x[i] + half) << 32) | static_cast<std::uint64_t>(y[i] + half),
        i};
  std::sort(by_x.begin(), by_x.end(), [](const keyed& a, const keyed& b) { return a.key < b.key; });
  // up: by x, then y; down: by x, then falling y, each run of one x reversed.
  std::vector<point> up(n);
  for (std::size_t k = 0; k < n; ++k) {
    const std::uint32_t i = by_x[k].id;
    up[k] = point{x[i], y[i], rank[i], i};
  }
  std::vector<point> down(up);
  for (std::size_t s = 0, e = 0; s < n; s = e) {
    for (e = s + 1; e < n && up[e].x == up[s].x;) ++e;
    std::reverse(down.begin() + static_cast<std::ptrdiff_t>(s),
                 down.begin() + static_cast<std::ptrdiff_t>(e));
  }

  std::vector<found> near_up(n), near_down(n);
  // A sweep sees a point at its own place only when that one comes first, so
  // twins are matched here, each to the next of its place, at distance 0.
  for (std::size_t s = 0, e = 0; s < n; s = e) {
    for (e = s + 1; e < n && up[e].x == up[s].x && up[e].y == up[s].y;) ++e;
    for (std::size_t k = s; e - s > 1 && k < e; ++k)
      near_up[k] = found{0, up[k + 1 < e ? k + 1 : s].id + 1};
  }

  // With u = sx * x and v = sy * y, a sweep by falling u, then falling v,
  // has swept, when it reaches a point, every other point with u and v at
  // least its own that is not at its place; of those with v at least its own
  // (a prefix of the slots) the nearest has the least u + v.
  std::vector<std::uint64_t> tree(m);
  auto sweep = [&](const std::vector<point>& order, std::vector<found>& near, bool back,
                   std::int64_t sx, std::int64_t sy) {
    std::fill(tree.begin(), tree.end(), UINT64_MAX);
    for (std::size_t s = 0; s < n; ++s) {
      const std::size_t k = back ? n - 1 - s : s;
      const point& p = order[k];
      const std::size_t slot = sy > 0 ? m - 1 - p.rank : p.rank;
      const std::int64_t key = sx * p.x + sy * p.y;
      std::uint64_t seen = UINT64_MAX;
      for (std::size_t t = slot + 1; t > 0; t &= t - 1) seen = std::min(seen, tree[t - 1]);
      if (seen != UINT64_MAX) {
        const auto d = static_cast<std::int64_t>(seen >> id_bits) - offset - key;
        offer(near[k],
              found{static_cast<std::int32_t>(d), static_cast<std::uint32_t>(seen & ids) + 1});
      }
      const std::uint64_t mine = (static_cast<std::uint64_t>(key + offset) << id_bits) | p.id;
      for (std::size_t t = slot + 1; t <= m; t += t & (0 - t))
        tree[t - 1] = std::min(tree[t - 1], mine);
    }
  };
  // Falling u and v: up is (-x, -y) forward and (x, y) backward, down is
  // (-x, y) forward and (x, -y) backward.
  sweep(up, near_up, false, -1, -1);
  sweep(up, near_up, true, 1, 1);
  sweep(down, near_down, false, -1, 1);
  sweep(down, near_down, true, 1, -1);
  std::vector<found> match(n);
  for (std::size_t k = 0; k < n; ++k) offer(match[up[k].id], near_up[k]);
  for (std::size_t k = 0; k < n; ++k) offer(match[down[k].id], near_down[k]);
  std::string out;
  char digits[16];
  for (const found& f : match) {
    out.append(digits,
               static_cast<std::size_t>(std::to_chars(digits, digits + 15, f.at).ptr - digits));
    out += ' ';
  }
  out += '\n';
  std::fwrite(out.data(), 1, out.size(), stdout);
}
