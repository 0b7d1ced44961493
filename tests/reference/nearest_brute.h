// The answer nearest-slow must give, found without its code: for each point the
// smallest distance to another, then the first position at that distance (0 for
// none), in the programs' format. O(n^2); the tests' and the fuzzer's oracle of
// nearest-slow. Status: tests/check_test.cpp and tests/nearest_test.cpp (against
// check's sweep and nearest-slow).
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "nearest/points.h"

namespace reference {

inline std::string nearest_brute(const std::vector<nearest::point>& a) {
  auto distance = [&](std::size_t i, std::size_t j) {
    const std::int64_t dx = std::int64_t{a[i].x} - a[j].x, dy = std::int64_t{a[i].y} - a[j].y;
    return std::max(dx, -dx) + std::max(dy, -dy);
  };
  std::string out;
  for (std::size_t i = 0; i < a.size(); ++i) {
    std::int64_t least = std::numeric_limits<std::int64_t>::max();
    for (std::size_t j = 0; j < a.size(); ++j) {
      if (j != i) least = std::min(least, distance(i, j));
    }
    std::size_t j = 0;
    while (j < a.size() && (j == i || distance(i, j) != least)) ++j;
    out += std::to_string(j < a.size() ? j + 1 : 0) + " ";
  }
  return out + "\n";
}

}  // namespace reference
