// nearest-slow: the reference program. Measures every point against every
// other one and keeps the smallest (distance, position).
#include <cstdint>
#include <iostream>
#include <new>
#include <vector>

#include "nearest/nearest.h"
#include "nearest/points.h"

namespace nearest {
namespace {

std::int64_t distance(const point& a, const point& b) {
  const std::int64_t dx = std::int64_t{a.x} - b.x, dy = std::int64_t{a.y} - b.y;
  return (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy);
}

}  // namespace

int run_slow(std::istream& in, std::ostream& out, std::ostream& err) {
  const std::int32_t n = read_count(in);
  const auto size = static_cast<std::size_t>(n);
  if (!fits(n, sizeof(point) + sizeof(pll))) return too_many(err, "nearest-slow", n);
  try {
    const std::vector<point> a = read_points(in, n);
    std::vector<pll> best(size, unmatched);
    for (std::size_t i = 0; i < size; ++i) {
      for (std::size_t j = 0; j < size; ++j) {
        if (j == i) continue;
        const pll candidate{distance(a[i], a[j]), static_cast<std::int64_t>(j)};
        if (candidate < best[i]) best[i] = candidate;
      }
    }
    write(out, best);
  } catch (const std::bad_alloc&) {
    return too_many(err, "nearest-slow", n);
  }
  return 0;
}

}  // namespace nearest

#ifndef NO_MAIN
int main() { return nearest::run_slow(std::cin, std::cout, std::cerr); }
#endif
