// A plausible fault the data must catch: the differences are exact, but their
// sum, the distance, is kept in 32 bits, which is right only while points are
// less than 2^31 apart. Otherwise a scan of every pair.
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
    std::int32_t best = INT32_MAX;
    std::size_t match = i;
    for (std::size_t j = 0; j < x.size(); ++j) {
      if (j == i) continue;
      const auto d = static_cast<std::int32_t>(std::llabs(x[i] - x[j]) + std::llabs(y[i] - y[j]));
      if (match == i || d < best) {
        best = d;
        match = j;
      }
    }
    std::cout << (match == i ? 0 : match + 1) << " ";
  }
  std::cout << "\n";
}
