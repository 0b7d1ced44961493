// nearest: sorts the points by x and sweeps them twice, keeping the points
// already swept in a coordinate tree split at the swept point's y. The first
// pass finds each point's nearest among those at or left of it, the second
// (reversed, x mirrored) among those at or right of it.
#include <algorithm>
#include <cstdint>
#include <iostream>
#include <new>
#include <random>
#include <vector>

#include "common/priority.h"
#include "nearest/nearest.h"
#include "nearest/points.h"
#include "nearest/tree.h"

namespace nearest {
namespace {

// The tree's own copy of the priority engine, taken right after seeding
// (defined after common::mt_rand, so initialised after it).
std::mt19937 engine = common::mt_rand;

constexpr std::int64_t mirror = 1000000000;

// One pass over `a` in its order. In the mirrored pass x is 1000000000 - x,
// taken in 64 bits so that every 32-bit x has its exact mirror.
void sweep(const std::vector<point>& a, std::vector<pll>& best, pool& nodes, bool mirrored) {
  reset(nodes);
  link tree = none;
  for (const point& p : a) {
    const std::int64_t x = mirrored ? mirror - p.x : p.x;
    const auto [l, r] = split(nodes, tree, p.y);
    pll& b = best[static_cast<std::size_t>(p.id)];
    // Swept points below p are at (x + y) - (their x + y), those at or above
    // it at (x - y) - (their x - y): the largest aggregate is the nearest.
    if (l != none) {
      const pll q = _down(nodes, l);
      const std::int64_t d = x + p.y - q.first;
      if (d < b.first) b = {d, q.second};
    }
    if (r != none) {
      const pll q = _up(nodes, r);
      const std::int64_t d = x - p.y - q.first;
      if (d < b.first) b = {d, q.second};
    }
    tree = merge(nodes, l, r);
    insert(nodes, tree, create(nodes, x, p.y, p.id, common::randint(engine)));
  }
}

}  // namespace

int run_fast(std::istream& in, std::ostream& out, std::ostream& err) {
  const std::int32_t n = read_count(in);
  const auto size = static_cast<std::size_t>(n);
  if (!fits(n, sizeof(point) + sizeof(pll) + sizeof(node))) return too_many(err, "nearest", n);
  try {
    pool nodes;
    nodes.reserve(size + 1);  // the largest part first: one pool serves both passes
    std::vector<point> a = read_points(in, n);
    std::sort(a.begin(), a.end());
    std::vector<pll> best(size, unmatched);
    sweep(a, best, nodes, false);
    std::reverse(a.begin(), a.end());
    sweep(a, best, nodes, true);
    write(out, best);
  } catch (const std::bad_alloc&) {
    return too_many(err, "nearest", n);
  }
  return 0;
}

}  // namespace nearest

#ifndef NO_MAIN
int main() { return nearest::run_fast(std::cin, std::cout, std::cerr); }
#endif
