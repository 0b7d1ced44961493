// The plain rolling-row count of pattern subsequences: one row of 64-bit
// counts, every column compared with every character, right to left so that
// each column still reads the previous row. O(n^2) time, O(n) memory; the
// benchmark peer for long strings. Status: tests/seqcount_test.cpp (the
// counter's long-string property checks against it).
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "seqcount/pattern.h"

namespace reference {

inline std::int64_t plain_count(const std::string& s) {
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
  return answer;
}

}  // namespace reference
