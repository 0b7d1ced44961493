// A failing nearest input made smaller: fewer points (about half of them,
// then a quarter, and so on to single points, at least one kept), then
// every point moved at once (so that the least coordinates are 0, which
// keeps every distance, then each coordinate halved), then one coordinate
// of one point made 0 or halved. A well-formed input stays one; any other
// is cut as lines and bytes. Linear in the input a candidate.
// Status: tests/stress_test.cpp (Shrink.*).
#pragma once

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "common/memory.h"
#include "tools/nearest/valid.h"
#include "tools/shrink.h"
#include "tools/sink.h"

namespace tools {
namespace internal {

using place = std::pair<std::int64_t, std::int64_t>;

// The points of a well-formed input.
inline std::vector<place> points_of(const std::string& input) {
  const char* at = input.data();
  const char* const end = at + input.size();
  std::int64_t n = 0;
  at = std::from_chars(at, end, n).ptr + 1;
  std::vector<place> p;
  common::room(p, static_cast<std::size_t>(n));
  for (std::int64_t i = 0; i < n; ++i) {
    place q;
    at = std::from_chars(at, end, q.first).ptr + 1;
    at = std::from_chars(at, end, q.second).ptr + 1;
    p.push_back(q);
  }
  return p;
}

inline void write_points(const std::vector<place>& p, std::size_t skip_from, std::size_t skipped,
                         std::string& out) {
  common::room(out, 12 + 24 * p.size());
  out.clear();
  char digits[20];
  out.append(decimal(static_cast<std::int64_t>(p.size() - skipped), digits));
  out += '\n';
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (i >= skip_from && i < skip_from + skipped) continue;
    out.append(decimal(p[i].first, digits));
    out += ' ';
    out.append(decimal(p[i].second, digits));
    out += '\n';
  }
}

}  // namespace internal

inline bool nearest_shrink(const std::string& input, std::size_t k, std::string& out) {
  using namespace internal;
  if (!nearest_valid(input).empty()) return shrink_lines(input, k, out);
  std::vector<place> p = points_of(input);
  const std::size_t n = p.size();
  std::size_t from = 0, count = 0;
  if (removal(n, k, from, count)) {
    write_points(p, from, count == n ? 0 : count, out);
    return true;
  }
  k -= removals(n);
  if (k == 0) {
    place least{std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::max()};
    place most{std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::min()};
    for (const place& q : p) {
      least = {std::min(least.first, q.first), std::min(least.second, q.second)};
      most = {std::max(most.first, q.first), std::max(most.second, q.second)};
    }
    // Moved only where every point stays within 32 bits.
    constexpr std::int64_t top = std::numeric_limits<std::int32_t>::max();
    if (most.first - least.first <= top && most.second - least.second <= top) {
      for (place& q : p) q = {q.first - least.first, q.second - least.second};
    }
  } else if (k == 1) {
    for (place& q : p) q = {q.first / 2, q.second / 2};
  } else if (k - 2 < 4 * n) {
    const std::size_t i = (k - 2) / 4;
    std::int64_t& v = (k - 2) % 4 < 2 ? p[i].first : p[i].second;
    v = (k - 2) % 2 == 0 ? 0 : v / 2;
  } else {
    return false;
  }
  write_points(p, 0, 0, out);
  return true;
}

}  // namespace tools
