// nearest-slow: the reference program. Measures every point against every
// other one and keeps the smallest (distance, position).
#include <cstdint>
#include <iostream>
#include <vector>

#include "common/guard.h"
#include "common/memory.h"
#include "common/start.h"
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
  std::int32_t n = 0;
  const auto what = [&](std::ostream& e) { e << n << " points"; };
  return common::guard(in, out, err, "nearest-slow", what, [&] {
    n = read_count(in);
    const auto size = static_cast<std::size_t>(n);
    if (!common::fits(size, sizeof(point) + sizeof(pll))) {
      return common::out_of_memory(err, "nearest-slow", what);
    }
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
    return 0;
  });
}

}  // namespace nearest

#ifndef NO_MAIN
// The input is tied to the output, as the standard streams are.
constexpr common::program program{
    "nearest-slow", nearest::about,
    "Every pair: O(n^2); of equally near points, the smallest position.\n", true};
int main(int argc, char** argv) { return common::run(argc, argv, program, nearest::run_slow); }
#endif
