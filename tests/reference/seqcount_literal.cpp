// seqcount-literal: the table-driven counter as first formulated (declared in
// tests/reference/seqcount_literal.h). One static 5100 x 5100 table of 64-bit
// counts, every entry of rows and columns 1..n computed: O(n^2) time, 208 MB;
// strings of up to 5099 characters. The token is read by formatted extraction.
#include <cstdint>
#include <iostream>
#include <string>

#include "seqcount/pattern.h"
#include "tests/reference/seqcount_literal.h"

namespace reference {
namespace {

// Each call recomputes every entry it reads but row 0 and column 0, which
// stay 0, so calls may follow one another.
std::int64_t dp[5100][5100];

}  // namespace

int seqcount_literal(std::istream& in, std::ostream& out, std::ostream& err) {
  std::string s;
  in >> s;
  if (s.size() > 5099) {
    err << "seqcount-literal: more than 5099 characters\n";
    return 1;
  }
  const int n = static_cast<int>(s.size());
  const std::string w = seqcount::buildPattern(s.size());
  std::int64_t answer = 0;
  if (n > 0) {
    for (int i = 1; i <= n; ++i) {
      const char c = s[static_cast<std::size_t>(i - 1)];
      for (int j = 1; j <= n; ++j) {
        dp[i][j] = dp[i - 1][j];
        if (j == 1) {
          if (c == 'a') dp[i][1] = seqcount::add(dp[i - 1][1], 1);
        } else if (c == w[static_cast<std::size_t>(j - 1)]) {
          dp[i][j] = seqcount::add(dp[i - 1][j], dp[i - 1][j - 1]);
        }
      }
    }
    for (int k = 1; (std::int32_t{1} << k) - 1 <= n; ++k) {
      answer = seqcount::add(answer, dp[n][(std::int32_t{1} << k) - 1]);
    }
  }
  out << answer << '\n';
  return 0;
}

}  // namespace reference

#ifndef NO_MAIN
int main() {
  std::ios::sync_with_stdio(false);
  std::cin.tie(nullptr);
  return reference::seqcount_literal(std::cin, std::cout, std::cerr);
}
#endif
