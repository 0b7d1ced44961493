// Input and output for the nearest-neighbour peers that read fast: all of
// standard input in large blocks, then a count and that many coordinate
// pairs, well-formed (as the benchmark generates them); and the answer line,
// 1-based positions each followed by a space, written in one go.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace peer {

// The whole of standard input.
inline std::string slurp() {
  std::string all;
  char block[1 << 16];
  for (ssize_t got; (got = read(0, block, sizeof block)) > 0;) {
    all.append(block, static_cast<std::size_t>(got));
  }
  return all;
}

// The next optionally signed decimal number at or after `at`, 0 at the end.
inline std::int64_t number(const std::string& s, std::size_t& at) {
  while (at < s.size() && (s[at] < '0' || s[at] > '9') && s[at] != '-') ++at;
  const bool negative = at < s.size() && s[at] == '-';
  if (negative) ++at;
  std::int64_t v = 0;
  for (; at < s.size() && s[at] >= '0' && s[at] <= '9'; ++at) v = v * 10 + (s[at] - '0');
  return negative ? -v : v;
}

struct points {
  std::vector<std::int64_t> x, y;
};

inline points read_points() {
  const std::string s = slurp();
  std::size_t at = 0;
  const std::int64_t n = number(s, at);
  points p;
  p.x.reserve(static_cast<std::size_t>(n > 0 ? n : 0));
  p.y.reserve(static_cast<std::size_t>(n > 0 ? n : 0));
  for (std::int64_t k = 0; k < n; ++k) {
    p.x.push_back(number(s, at));
    p.y.push_back(number(s, at));
  }
  return p;
}

// match[i] is the 0-based position of point i's match, or -1 for none.
inline void write(const std::vector<std::int64_t>& match) {
  // A position below 2^31 has at most 10 digits.
  std::string out(match.size() * 11 + 1, ' ');
  std::size_t at = 0;
  for (const std::int64_t m : match) {
    auto v = static_cast<std::uint64_t>(m + 1);
    char digits[10];
    std::size_t k = 0;
    do {
      digits[k++] = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v != 0);
    while (k > 0) out[at++] = digits[--k];
    out[at++] = ' ';
  }
  out[at++] = '\n';
  std::fwrite(out.data(), 1, at, stdout);
}

}  // namespace peer
