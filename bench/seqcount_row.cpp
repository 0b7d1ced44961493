// seqcount-row: a benchmark peer for long strings, the plain rolling-row
// programme: one row of 64-bit counts, and every column compared with every
// character (right to left, so each column still reads the previous row).
#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "seqcount/pattern.h"

int main() {
  std::ios::sync_with_stdio(false);
  std::cin.tie(nullptr);
  std::cout.tie(nullptr);
  std::string s;
  std::cin >> s;
  const std::string w = seqcount::buildPattern(s.size());
  const std::size_t n = std::min(s.size(), w.size());
  std::vector<std::int64_t> dp(n + 1, 0);
  dp[0] = 1;  // the empty prefix
  for (char c : s) {
    for (std::size_t j = n; j >= 1; --j) {
      if (c == w[j - 1]) dp[j] = seqcount::add(dp[j], dp[j - 1]);
    }
  }
  std::int64_t answer = 0;
  for (std::size_t len = 1; len <= n; len = 2 * len + 1) answer = seqcount::add(answer, dp[len]);
  std::cout << answer << '\n';
  return 0;
}
