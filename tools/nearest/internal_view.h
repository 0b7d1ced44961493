// Which points a nearest picture draws: all; a window, the points of the
// largest square around one point that holds at most so many places; or a
// sample, every k-th point. A window is O(n log n) with 16 bytes a point, the
// others O(n).
// Status: tests/cases/contest-draw.cases (window.awk: a window holds exactly its square's points).
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <numeric>
#include <vector>

#include "common/memory.h"
#include "nearest/points.h"

namespace tools::internal {

struct nearest_view {
  std::vector<std::size_t> ids;  // the points drawn, in input order
  bool window = false;
  std::size_t centre = 0;                       // a window's point
  std::int64_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // a window's square
  std::size_t every = 1;                        // a sample's step; 1 draws every point
};

inline nearest_view nearest_all(std::size_t n) {
  nearest_view v;
  v.ids.resize(n);
  std::iota(v.ids.begin(), v.ids.end(), std::size_t{0});
  return v;
}

inline nearest_view nearest_sample(std::size_t n, std::size_t most) {
  assert(most > 0);
  nearest_view v;
  v.every = (n + most - 1) / most;
  for (std::size_t i = 0; i < n; i += v.every) v.ids.push_back(i);
  return v;
}

// The window around point c: the square centred on it, its half side the
// largest distance (the larger of the two coordinates' differences) within
// which lie at most `places` places, or `least` where that is more; every
// point of the square. Where the square holds every point, it is the whole
// input.
inline nearest_view nearest_window(const std::vector<nearest::point>& a, std::size_t c,
                                   std::size_t places, std::int64_t least) {
  assert(c < a.size() && places > 0);
  const std::size_t n = a.size();
  if (!common::fits(n, sizeof(std::int64_t) + sizeof(std::size_t))) throw std::bad_alloc();
  const std::int64_t cx = a[c].x, cy = a[c].y;
  std::vector<std::int64_t> reach(n);
  for (std::size_t i = 0; i < n; ++i) {
    reach[i] = std::max(std::llabs(a[i].x - cx), std::llabs(a[i].y - cy));
  }
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), std::size_t{0});
  // By distance, then by place, so that a place's points stand together.
  std::sort(order.begin(), order.end(), [&](std::size_t i, std::size_t j) {
    if (reach[i] != reach[j]) return reach[i] < reach[j];
    if (a[i].x != a[j].x) return a[i].x < a[j].x;
    return a[i].y < a[j].y;
  });
  // The largest distance within which lie at most `places` places; a
  // distance is taken whole, with every place at it.
  std::int64_t half = 0;
  std::size_t seen = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t i = order[k];
    if (k == 0 || a[i].x != a[order[k - 1]].x || a[i].y != a[order[k - 1]].y) ++seen;
    if (seen > places) break;
    if (k + 1 == n || reach[order[k + 1]] != reach[i]) half = reach[i];
  }
  half = std::max(half, least);
  nearest_view v;
  v.centre = c;
  for (std::size_t i = 0; i < n; ++i) {
    if (reach[i] <= half) v.ids.push_back(i);
  }
  v.window = v.ids.size() < n;
  v.x1 = cx - half;
  v.x2 = cx + half;
  v.y1 = cy - half;
  v.y2 = cy + half;
  return v;
}

}  // namespace tools::internal
