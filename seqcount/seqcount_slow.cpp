// seqcount-slow: the reference counter. Tries every non-empty set of
// positions of strings of up to 30 characters and counts those whose
// characters spell a pattern word.
#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>

#include "seqcount/pattern.h"
#include "seqcount/seqcount.h"

namespace seqcount {
namespace {

// Masks are signed 32-bit, so 2^n must stay below 2^31.
constexpr std::size_t max_length = 30;
static_assert(max_length < 31);

int popcount(std::int32_t x) {
  int sum = 0;
  while (x > 0) {
    sum += x & 1;
    x >>= 1;
  }
  return sum;
}

}  // namespace

int run_slow(std::istream& in, std::ostream& out, std::ostream& err) {
  std::string s;
  in >> s;
  if (s.size() > max_length) {
    err << "seqcount-slow: the string has " << s.size() << " characters, more than the limit of "
        << max_length << "\n";
    return 1;
  }
  const int n = static_cast<int>(s.size());
  const std::string w = buildPattern(s.size());
  std::int64_t count = 0;
  const std::int32_t bound = std::int32_t{1} << n;
  for (std::int32_t mask = 1; mask < bound; ++mask) {
    const int c = popcount(mask);
    if (!isPower(c + 1)) continue;
    std::string t;
    for (int j = 0; j < n; ++j) {
      if (mask & (std::int32_t{1} << j)) t += s[static_cast<std::size_t>(j)];
    }
    if (t == std::string_view(w).substr(0, static_cast<std::size_t>(c))) count = add(count, 1);
  }
  out << count << '\n';
  return 0;
}

}  // namespace seqcount

#ifndef NO_MAIN
int main() {
  std::ios::sync_with_stdio(false);
  std::cin.tie(nullptr);
  std::cout.tie(nullptr);
  return seqcount::run_slow(std::cin, std::cout, std::cerr);
}
#endif
