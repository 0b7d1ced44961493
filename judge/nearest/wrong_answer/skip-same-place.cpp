// A plausible fault the data must catch: a point is kept from matching itself
// by skipping every point at its place, so two points at one place never
// match each other. Otherwise a scan of every pair.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <vector>

int main() {
  int n = 0;
  std::cin >> n;
  std::vector<std::int64_t> x(static_cast<std::size_t>(n)), y(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    std::cin >> x[static_cast<std::size_t>(i)] >> y[static_cast<std::size_t>(i)];
  for (std::size_t i = 0; i < x.size(); ++i) {
    std::int64_t best = INT64_MAX;
    std::size_t match = 0;
    for (std::size_t j = 0; j < x.size(); ++j) {
      if (x[j] == x[i] && y[j] == y[i]) continue;
      const std::int64_t d = std::llabs(x[i] - x[j]) + std::llabs(y[i] - y[j]);
      if (d < best) {
        best = d;
        match = j + 1;
      }
    }
    std::cout << match << " ";
  }
  std::cout << "\n";
}
