// A plausible fault the data must catch: the counts are kept in 64 bits and
// never reduced modulo 998244353, which is right only while every count stays
// small. Its trap: the secret case 12-pattern-word. Otherwise the rolling row
// of the accepted solution: a byte adds only to the columns of its letter, up
// to one past the longest prefix matched so far, the row in four interleaved
// strips so that the letters a and b add whole strips: O(n * m) at worst for
// the longest word of m <= n letters.
#include <cstdint>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

// Strips are padded to whole blocks and added two counts to an instruction
// (GCC's vector extension: its -O2 leaves a plain loop of 64-bit adds scalar).
constexpr std::size_t block = 8;
using two = std::uint64_t __attribute__((vector_size(16)));

void add_strip(std::uint64_t* to, const std::uint64_t* from, std::size_t blocks) {
  for (std::size_t q = 0; q < block * blocks; q += 2) {
    two a, b;
    std::memcpy(&a, to + q, sizeof a);
    std::memcpy(&b, from + q, sizeof b);
    a += b;
    std::memcpy(to + q, &a, sizeof a);
  }
}

int main() {
  std::string s;
  std::cin >> s;
  std::string w = "a";
  for (char c = 'b'; c <= 'z' && w.size() < s.size(); ++c) w = w + c + w;
  std::size_t top = 1;
  while (2 * top + 1 <= s.size()) top = 2 * top + 1;
  // Column j is 'a' + (its trailing zero bits), and reads column j - 1,
  // which is of another letter: one byte's additions never meet.
  int letter[256];
  for (int& t : letter) t = -1;
  for (int t = 0; (std::size_t{1} << t) <= top; ++t)
    letter[static_cast<unsigned char>(w[(std::size_t{1} << t) - 1])] = t;
  // Column j in strip j % 4 at j / 4.
  const std::size_t len = (top / 4 + 2 * block) / block * block;
  std::vector<std::uint64_t> row(4 * len, 0);
  auto strip = [&](std::size_t r) { return row.data() + r * len; };
  row[0] = 1;
  std::size_t reach = 0;  // the longest prefix of w matched so far
  for (char ch : s) {
    const int t = letter[static_cast<unsigned char>(ch)];
    if (t < 0) continue;
    // Past reach + 1 every column is still 0, and past top none is read.
    const std::size_t hi = reach + 1 < top ? reach + 1 : top;
    auto run = [&](std::size_t r) {
      if (r <= hi) add_strip(strip(r), strip(r - 1), ((hi - r) / 4 + block) / block);
    };
    if (t == 0) {
      run(1);
      run(3);
    } else if (t == 1) {
      run(2);
    } else {
      // Column 4i reads column 4i - 1: strip 3 at i - 1.
      std::uint64_t* to = strip(0);
      const std::uint64_t* from = strip(3);
      const std::size_t step = std::size_t{1} << (t - 1);
      for (std::size_t i = step / 2; 4 * i <= hi; i += step) to[i] += from[i - 1];
    }
    if (reach < top && w[reach] == ch) ++reach;
  }
  std::uint64_t answer = 0;
  for (std::size_t j = 1; j <= top; j = 2 * j + 1) answer += strip(j % 4)[j / 4];
  std::cout << answer % 998244353 << "\n";
}
