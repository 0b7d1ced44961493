// nearest-floor: a benchmark peer that reads the points the way the fast
// peers do and prints how many coordinates it read and their sum: the cost of
// starting and parsing, which no nearest-neighbour program can go below.
#include <cstdint>
#include <cstdio>

#include "bench/nearest_io.h"

int main() {
  const peer::points p = peer::read_points();
  std::int64_t sum = 0;
  for (std::size_t k = 0; k < p.x.size(); ++k) sum += p.x[k] + p.y[k];
  std::printf("%zu %lld\n", 2 * p.x.size(), static_cast<long long>(sum));
  return 0;
}
