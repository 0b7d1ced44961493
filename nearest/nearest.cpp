// nearest: sorts the points by x and sweeps them twice, keeping the points
// already swept in a coordinate tree keyed by y. The first pass finds each
// point's nearest among those at or left of it, the second (reversed, x
// mirrored) among those at or right of it.
#include <algorithm>
#include <cstdint>
#include <iostream>
#include <new>
#include <random>
#include <vector>

#include "common/pages.h"
#include "common/prefetch.h"
#include "common/print.h"
#include "common/priority.h"
#include "common/scan.h"
#include "nearest/nearest.h"
#include "nearest/points.h"
#include "nearest/tree.h"

namespace nearest {
namespace {

// The tree's own copy of the priority engine, taken right after seeding
// (defined after common::mt_rand, so initialised after it).
std::mt19937 engine = common::mt_rand;

// As read_count and read_points, through the scanner: the same values, ids
// and zero-filled remainder after a failed extraction.
std::int32_t scan_count(common::scanner& s) {
  std::int32_t n = 0;
  common::read(s, n);
  return n < 0 ? 0 : n;
}

std::vector<point> scan_points(common::scanner& s, std::int32_t n) {
  std::vector<point> a(static_cast<std::size_t>(n));
  std::int32_t id = 0;
  for (point& p : a) {
    p.id = id++;
    common::read(s, p.x);
    common::read(s, p.y);
  }
  return a;
}

// Sorts by (x, y, id) as operator< does, for points numbered in input order:
// stable radix passes over 16-bit digits, y's low, y's high, x's low, x's
// high, each coordinate with its sign bit flipped so that unsigned order is
// signed order. A pass whose digit is the same for all points is skipped.
void sort_points(std::vector<point>& a) {
  constexpr std::size_t digits = 4, buckets = std::size_t{1} << 16;
  auto digit = [](const point& p, std::size_t d) {
    const auto c = static_cast<std::uint32_t>(d < 2 ? p.y : p.x) ^ 0x80000000u;
    return static_cast<std::size_t>(d % 2 == 0 ? c & 0xffff : c >> 16);
  };
  std::vector<std::uint32_t> count(digits * buckets, 0);
  for (const point& p : a) {
    for (std::size_t d = 0; d < digits; ++d) ++count[d * buckets + digit(p, d)];
  }
  std::vector<point> out(a.size());
  for (std::size_t d = 0; d < digits; ++d) {
    std::uint32_t* c = &count[d * buckets];
    if (!a.empty() && c[digit(a[0], d)] == a.size()) continue;
    std::uint32_t sum = 0;
    for (std::size_t b = 0; b < buckets; ++b) {
      const std::uint32_t here = c[b];
      c[b] = sum;
      sum += here;
    }
    for (const point& p : a) out[c[digit(p, d)]++] = p;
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
  for (std::size_t from = 0; from < a.size(); from += width) {
    const std::size_t count = std::min(width, a.size() - from);
    std::int32_t keys[width];
    for (std::size_t k = 0; k < count; ++k) {
      keys[k] = a[from + k].y;
      common::prefetch(&best[static_cast<std::size_t>(a[from + k].id)]);
    }
    touch(nodes, tree, keys, count);
    for (std::size_t k = from; k < from + count; ++k) {
      const point& p = a[k];
      const std::int32_t x = mirrored ? ~p.x : p.x;
      const link n = create(nodes, x, p.y, p.id, common::randint(engine));
      const offers o = insert(nodes, tree, n);
      pll& b = best[static_cast<std::size_t>(p.id)];
      // Swept points below p are at (x + y) - (their x + y), those at or
      // above it at (x - y) - (their x - y): the largest is the nearest.
      if (o.lower != nothing) {
        const std::int64_t d = gap(nodes[n].own_down, o.lower);
        if (d < b.first) b = {d, id_of(o.lower)};
      }
      if (o.upper != nothing) {
        const std::int64_t d = gap(nodes[n].own_up, o.upper);
        if (d < b.first) b = {d, id_of(o.upper)};
      }
    }
  }
}

// The output line of `write`, through the buffered printer.
void print(std::ostream& out, const std::vector<pll>& best) {
  common::printer o{out, {}, 0};
  for (const pll& b : best) {
    put(o, b.second + 1);
    put(o, ' ');
  }
  put(o, '\n');
  flush(o);
}

}  // namespace

int run_fast(std::istream& in, std::ostream& out, std::ostream& err) {
  common::scanner s = common::make_scanner(in);
  const std::int32_t n = scan_count(s);
  const auto size = static_cast<std::size_t>(n);
  // The points twice: the sort passes between two buffers.
  if (!fits(n, 2 * sizeof(point) + sizeof(pll) + sizeof(node))) return too_many(err, "nearest", n);
  try {
    pool nodes;
    nodes.reserve(size + 1);  // the largest part first: one pool serves both passes
    common::huge_pages(nodes.data(), nodes.capacity() * sizeof(node));
    std::vector<point> a = scan_points(s, n);
    sort_points(a);
    std::vector<pll> best(size, unmatched);
    sweep(a, best, nodes, false);
    std::reverse(a.begin(), a.end());
    sweep(a, best, nodes, true);
    print(out, best);
  } catch (const std::bad_alloc&) {
    return too_many(err, "nearest", n);
  }
  return 0;
}

}  // namespace nearest

#ifndef NO_MAIN
// The program writes nothing before it has read its whole input, so the
// streams need not stay synchronised with stdio or tied.
int main() {
  std::ios::sync_with_stdio(false);
  std::cin.tie(nullptr);
  return nearest::run_fast(std::cin, std::cout, std::cerr);
}
#endif
