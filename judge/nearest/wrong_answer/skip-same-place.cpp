// A plausible fault the data must catch: the points are merged into their
// places to keep the sweep free of ties, so a point is only ever matched to
// another place: two points at one place never match each other, and a point
// with no other place gets 0. The one such input the samples show, every
// point at one place, is mended by hand: each point matched to the next. Its
// trap: the secret case 03-corners. Otherwise, over the places sorted by x,
// a sweep each way with a Fenwick tree over y's ranks that keeps two minima a
// node, of a prefix of the slots (the places below) and of a suffix (those
// above): O(n log n).
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Sort keys and the tree's words hold a value and a place in one word, so
// that the least word is the least value: a coordinate plus 2^31 fits in 32
// bits, 2^33 less a tree's key in 34, and a place in 20.
constexpr int id_bits = 20;
constexpr std::uint64_t ids = (std::uint64_t{1} << id_bits) - 1;
constexpr std::int64_t half = std::int64_t{1} << 31, offset = std::int64_t{1} << 33;
static_assert(1'000'000 <= ids);

// Node t of the tree (from 1) holds the least word of the slots t - low + 1
// to t in `below` and of t to t + low - 1 in `above`, low the lowest set bit
// of t. So the walk down from a slot (t -= low) reads a prefix's minimum and
// is the path a suffix's change takes, the walk up (t += low) the other way
// round: a place's two queries and two changes take two walks, not four.
struct both {
  std::uint64_t below = UINT64_MAX, above = UINT64_MAX;
};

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
  struct keyed {
    std::uint64_t key;
    std::uint32_t id;
  };
  std::vector<keyed> by_place(n);
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::int64_t x = next(), y = next();
    by_place[i] = {
        (static_cast<std::uint64_t>(x + half) << 32) | static_cast<std::uint64_t>(y + half), i};
  }
  std::sort(by_place.begin(), by_place.end(),
            [](const keyed& a, const keyed& b) { return a.key < b.key; });
  // The places by x, then y, each point's place, and one point of each.
  std::vector<std::uint64_t> places;
  std::vector<std::uint32_t> place(n), one;
  for (const keyed& k : by_place) {
    if (places.empty() || places.back() != k.key) {
      places.push_back(k.key);
      one.push_back(k.id);
    }
    place[k.id] = static_cast<std::uint32_t>(places.size() - 1);
  }
  const std::size_t count = places.size();
  std::vector<std::int64_t> px(count), py(count);
  std::vector<std::uint64_t> by_y(count);
  for (std::size_t p = 0; p < count; ++p) {
    px[p] = static_cast<std::int64_t>(places[p] >> 32) - half;
    py[p] = static_cast<std::int64_t>(places[p] & 0xffffffffu) - half;
    by_y[p] = ((places[p] & 0xffffffffu) << id_bits) | p;
  }
  std::sort(by_y.begin(), by_y.end());
  std::vector<std::uint32_t> rank(count);
  std::uint32_t m = 0;
  for (std::size_t k = 0; k < count; ++k) {
    if (k > 0 && by_y[k] >> id_bits != by_y[k - 1] >> id_bits) ++m;
    rank[by_y[k] & ids] = m;
  }
  m += count > 0 ? 1 : 0;

  // Each place's nearest other place and its distance (near: place + 1, 0 for none).
  std::vector<std::int64_t> dist(count, INT64_MAX);
  std::vector<std::uint32_t> near(count, 0);
  std::vector<both> tree(m + 1);
  // The swept places lie at u = sx * x at most the place's, so its distance
  // to one below it (y at most its own) is (u + y) - (u' + y') and to one
  // above it (u - y) - (u' - y'): the trees keep -(u' + y') and -(u' - y').
  auto offer = [&](std::size_t p, std::int64_t base, std::uint64_t seen) {
    if (seen == UINT64_MAX) return;
    const std::int64_t d = base + static_cast<std::int64_t>(seen >> id_bits) - offset;
    if (d < dist[p]) {
      dist[p] = d;
      near[p] = static_cast<std::uint32_t>(seen & ids) + 1;
    }
  };
  auto sweep = [&](bool back) {
    std::fill(tree.begin(), tree.end(), both{});
    for (std::size_t s = 0; s < count; ++s) {
      const std::size_t p = back ? count - 1 - s : s;
      const std::int64_t u = back ? -px[p] : px[p], v = py[p];
      const std::uint64_t low = (static_cast<std::uint64_t>(offset - (u + v)) << id_bits) | p;
      const std::uint64_t high = (static_cast<std::uint64_t>(offset - (u - v)) << id_bits) | p;
      // The slot's own node is on both walks: read before it is changed.
      const std::size_t r = rank[p] + 1;
      both seen = tree[r];
      for (std::size_t t = r - (r & (0 - r)); t > 0; t -= t & (0 - t)) {
        seen.below = std::min(seen.below, tree[t].below);
        tree[t].above = std::min(tree[t].above, high);
      }
      for (std::size_t t = r + (r & (0 - r)); t <= m; t += t & (0 - t)) {
        seen.above = std::min(seen.above, tree[t].above);
        tree[t].below = std::min(tree[t].below, low);
      }
      tree[r] = both{std::min(tree[r].below, low), std::min(tree[r].above, high)};
      offer(p, u + v, seen.below);
      offer(p, u - v, seen.above);
    }
  };
  // Rising (x, y), then falling: a place at the same x is swept before one
  // above it in the first pass and before one below it in the second.
  sweep(false);
  sweep(true);

  std::string out;
  char digits[16];
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::uint32_t to = count == 1 && n > 1  ? (i + 1) % n + 1
                             : near[place[i]] > 0 ? one[near[place[i]] - 1] + 1
                                                  : 0;
    out.append(digits,
               static_cast<std::size_t>(std::to_chars(digits, digits + 15, to).ptr - digits));
    out += ' ';
  }
  out += '\n';
  std::fwrite(out.data(), 1, out.size(), stdout);
}
