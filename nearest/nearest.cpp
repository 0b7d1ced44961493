// nearest: sorts the points by x and sweeps them twice, keeping the points
// already swept in a coordinate tree keyed by y. The first pass finds each
// point's nearest among those at or left of it, the second (reversed, x
// mirrored) among those at or right of it.
#include <algorithm>
#include <cstdint>
#include <iostream>
#include <random>
#include <vector>

#include "common/guard.h"
#include "common/memory.h"
#include "common/pages.h"
#include "common/prefetch.h"
#include "common/priority.h"
#include "common/scan.h"
#include "common/start.h"
#include "nearest/internal_walk.h"
#include "nearest/nearest.h"
#include "nearest/points.h"
#include "nearest/tree.h"

namespace nearest {
namespace {

// The tree's own copy of the priority engine, taken right after seeding
// (defined after common::mt_rand, so initialised after it).
std::mt19937 engine = common::mt_rand;

// Sorts by (x, y, id), for points numbered in input order: stable radix
// passes over 10-bit digits of the 64-bit key x:y, each coordinate with its
// sign bit flipped so that unsigned order is signed order. A pass whose digit
// is the same for all points is skipped. Ten bits: a pass then writes to
// 1024 places at once, few enough for the caches to keep every one open, so
// that seven short passes beat four of sixteen bits (bench/README). Both
// buffers are on huge pages, so that those places do not also miss the
// address cache.
void sort_points(std::vector<point>& a) {
  constexpr unsigned bits = 10;
  constexpr std::size_t digits = (64 + bits - 1) / bits, buckets = std::size_t{1} << bits;
  auto key = [](const point& p) {
    return std::uint64_t{static_cast<std::uint32_t>(p.x) ^ 0x80000000u} << 32 |
           (static_cast<std::uint32_t>(p.y) ^ 0x80000000u);
  };
  auto digit = [](std::uint64_t k, std::size_t d) {
    return static_cast<std::size_t>(k >> (d * bits) & (buckets - 1));
  };
  std::vector<std::uint32_t> count(digits * buckets, 0);
  for (const point& p : a) {
    const std::uint64_t k = key(p);
    for (std::size_t d = 0; d < digits; ++d) ++count[d * buckets + digit(k, d)];
  }
  std::vector<point> out = common::filled(a.size(), point{});
  for (std::size_t d = 0; d < digits; ++d) {
    std::uint32_t* c = &count[d * buckets];
    if (!a.empty() && c[digit(key(a[0]), d)] == a.size()) continue;
    std::uint32_t sum = 0;
    for (std::size_t b = 0; b < buckets; ++b) {
      const std::uint32_t here = c[b];
      c[b] = sum;
      sum += here;
    }
    for (const point& p : a) out[c[digit(key(p), d)]++] = p;
    a.swap(out);
  }
}

// One pass over `a` in its order: each point meets those before it. The
// mirrored pass, over the points in reverse, takes ~x = -1 - x for x, which
// reverses the order of x, keeps every distance and maps the 32-bit range
// onto itself, so each point meets those after it as if they lay to its left.
void sweep(const std::vector<point>& a, std::vector<pll>& best, pool& nodes, bool mirrored) {
  reset(nodes);
  link tree = none;
  constexpr std::size_t width = 32;
  // The walks of the batch being inserted and of the one after it, which
  // advance a step after each insert of this one.
  internal::walks<width> walks[2];
  std::size_t now = 0;
  const auto begin = [&](internal::walks<width>& w, std::size_t from) {
    const std::size_t count = std::min(width, a.size() - from);
    for (std::size_t k = 0; k < count; ++k) {
      w.keys[k] = a[from + k].y;
      common::prefetch(&best[static_cast<std::size_t>(a[from + k].id)]);
    }
    internal::start(w, tree, count);
  };
  // The path of the last insert and the one being taken. After an insert at
  // key y the next one at y goes where it went, through its new node, and on
  // down that node's left subtree: a better guess than the batch's record,
  // which the inserts of equal keys before it in the batch have made stale.
  internal::trail taken[2];
  static_assert(sizeof walks + sizeof taken <= 20 * 1024,
                "the walks are a small part of a 64 KiB stack");
  std::size_t last = 0;
  bool again = false;
  if (!a.empty()) begin(walks[now], 0);
  for (std::size_t from = 0; from < a.size(); from += width) {
    const std::size_t count = std::min(width, a.size() - from);
    internal::walks<width>&w = walks[now], &ahead = walks[1 - now];
    internal::finish(nodes, w);
    if (from + count < a.size()) begin(ahead, from + count);
    for (std::size_t k = from; k < from + count; ++k) {
      const point& p = a[k];
      // The batch's prefetch of the matches may be gone from the cache when
      // inserts are quick (many equal keys); a second, a few points ahead,
      // brings them back.
      if (k + 4 < a.size()) common::prefetch(&best[static_cast<std::size_t>(a[k + 4].id)]);
      const std::int32_t x = mirrored ? ~p.x : p.x;
      const link n = create(nodes, x, p.y, p.id, common::randint(engine));
      // Only a path the next insert follows is recorded.
      const bool next = k + 1 < a.size() && a[k + 1].y == p.y;
      internal::trail* const record = next ? &taken[1 - last] : nullptr;
      const offers o = again ? internal::insert<false>(nodes, tree, n, taken[last], record)
                             : internal::insert(nodes, tree, n, w.paths[k - from], record);
      internal::step(nodes, ahead);
      last = 1 - last;
      again = next;
      // Swept points below p are at (x + y) - (their x + y), those at or
      // above it at (x - y) - (their x - y): the largest is the nearest.
      // Only a strictly nearer offer wins (the tie rule, nearest/nearest.h).
      // Whether it wins is a coin toss on many inputs, so it is taken
      // without a branch.
      pll& b = best[static_cast<std::size_t>(p.id)];
      const auto meet = [&b](score own, score offer) {
        const std::int64_t d = gap(own, offer);
        // All ones where the offer wins; masks, as GCC turns a plain
        // selection back into the branch.
        const std::int64_t win = -std::int64_t{(offer != nothing) & (d < b.first)};
        b.first ^= (b.first ^ d) & win;
        b.second ^= (b.second ^ id_of(offer)) & win;
      };
      meet(nodes[n].own_down, o.lower);
      meet(nodes[n].own_up, o.upper);
    }
    now = 1 - now;
  }
}

}  // namespace

int run_fast(std::istream& in, std::ostream& out, std::ostream& err) {
  std::int32_t n = 0;
  const auto what = [&](std::ostream& e) { e << n << " points"; };
  return common::guard(in, out, err, "nearest", what, [&] {
    common::scanner s = common::make_scanner(in);
    n = read_count(s);
    const auto size = static_cast<std::size_t>(n);
    // The points twice (the sort passes between two buffers), their matches
    // and the tree's nodes.
    if (!common::fits(size, 2 * sizeof(point) + sizeof(pll) + sizeof(internal::node))) {
      return common::out_of_memory(err, "nearest", what);
    }
    pool nodes;
    nodes.reserve(size + 1);  // the largest part first: one pool serves both passes
    common::huge_pages(nodes.data(), nodes.capacity() * sizeof(internal::node));
    std::vector<point> a = read_points(s, n);
    sort_points(a);
    std::vector<pll> best = common::filled(size, unmatched);
    sweep(a, best, nodes, false);
    std::reverse(a.begin(), a.end());
    sweep(a, best, nodes, true);
    write(out, best);
    return 0;
  });
}

}  // namespace nearest

#ifndef NO_MAIN
// The program writes nothing before it has read its whole input, so its
// input need not be tied to its output.
constexpr common::program program{
    "nearest", nearest::about, "Two sweeps with a randomized search tree: expected O(n log n).\n",
    false};
int main(int argc, char** argv) { return common::run(argc, argv, program, nearest::run_fast); }
#endif
