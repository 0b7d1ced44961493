// nearest-kdtree: a benchmark peer on the nanoflann k-d tree with the L1
// metric. Each point asks for its two nearest points, itself normally among
// them, and reports the first that is not itself. Coordinates and distances
// are doubles: exact for these integers, where float is not at 10^9 (and
// nanoflann 1.4.3 never splits on the second axis with an integer distance).
#include <nanoflann.hpp>

#include <cstdint>
#include <vector>

#include "bench/nearest_io.h"

namespace {

struct cloud {
  std::vector<double> xy;  // x0 y0 x1 y1 ...
  std::size_t kdtree_get_point_count() const { return xy.size() / 2; }
  double kdtree_get_pt(std::size_t i, std::size_t d) const { return xy[2 * i + d]; }
  template <class box>
  bool kdtree_get_bbox(box&) const {
    return false;
  }
};

using tree = nanoflann::KDTreeSingleIndexAdaptor<nanoflann::L1_Adaptor<double, cloud, double>,
                                                 cloud, 2, std::uint32_t>;

}  // namespace

int main() {
  const peer::points p = peer::read_points();
  const std::size_t n = p.x.size();
  cloud c;
  c.xy.reserve(2 * n);
  for (std::size_t i = 0; i < n; ++i) {
    c.xy.push_back(static_cast<double>(p.x[i]));
    c.xy.push_back(static_cast<double>(p.y[i]));
  }
  std::vector<std::int64_t> match(n, -1);
  if (n >= 2) {
    const tree index(2, c, nanoflann::KDTreeSingleIndexAdaptorParams(10));
    for (std::size_t i = 0; i < n; ++i) {
      std::uint32_t found[2];
      double dist[2];
      const std::size_t got = index.knnSearch(&c.xy[2 * i], 2, found, dist);
      // With equally near points, itself may come second or not at all.
      for (std::size_t k = 0; k < got; ++k) {
        if (found[k] != i) {
          match[i] = found[k];
          break;
        }
      }
    }
  }
  peer::write(match);
  return 0;
}
