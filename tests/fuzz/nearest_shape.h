// What the nearest-neighbour targets share: the count as the programs read
// it, so that a target can skip large ones before any array is made, and the
// shape of an answer for counts too large for the O(n^2) checker.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>

#include "nearest/points.h"

namespace fuzz {

inline std::int32_t nearest_count(const std::string& input) {
  std::istringstream in(input);
  return nearest::read_count(in);
}

// Why `out` is not n plain positions, each followed by one space, then '\n',
// with point k naming some other point (0 when n = 1); "" when it is. Linear.
inline std::string nearest_shape(std::int32_t n, const std::string& out) {
  std::size_t at = 0;
  for (std::int64_t k = 1; k <= n; ++k) {
    const std::string which = "number " + std::to_string(k);
    std::int64_t v = 0;
    const std::size_t start = at;
    for (; at < out.size() && out[at] >= '0' && out[at] <= '9' && v <= n; ++at) {
      v = v * 10 + (out[at] - '0');
    }
    if (at == start || (out[start] == '0' && at - start > 1)) return which + " is not plain";
    if (at == out.size() || out[at] != ' ') return which + " is not followed by one space";
    ++at;
    if (n == 1 ? v != 0 : v < 1 || v > n || v == k) return which + " names no other point";
  }
  if (out.size() != at + 1 || out[at] != '\n') return "not one line feed after the numbers";
  return "";
}

}  // namespace fuzz
