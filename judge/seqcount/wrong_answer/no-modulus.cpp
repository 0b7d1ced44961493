// A plausible fault the data must catch: the counts are kept in 64 bits and
// never reduced modulo 998244353, which is right only while every count stays
// small. Otherwise the rolling row of the accepted solution.
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

int main() {
  std::string s;
  std::cin >> s;
  std::string w = "a";
  for (char c = 'b'; c <= 'z' && w.size() < s.size(); ++c) w = w + c + w;
  std::size_t top = 1;
  while (2 * top + 1 <= s.size()) top = 2 * top + 1;
  std::vector<std::uint64_t> row(top + 1, 0);
  row[0] = 1;
  for (char ch : s) {
    for (std::size_t j = top; j >= 1; --j) {
      if (w[j - 1] == ch) row[j] += row[j - 1];
    }
  }
  std::uint64_t answer = 0;
  for (std::size_t j = 1; j <= top; j = 2 * j + 1) answer += row[j];
  std::cout << answer % 998244353 << "\n";
}
