// seqcount-slow: the reference counter. Tries every non-empty set of
// positions of strings of up to 30 characters and counts those whose
// characters spell a pattern word.
#include <bit>
#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>

#include "common/guard.h"
#include "common/scan.h"
#include "common/start.h"
#include "seqcount/pattern.h"
#include "seqcount/seqcount.h"

namespace seqcount {
namespace {

// Masks are signed 32-bit, so 2^n must stay below 2^31.
constexpr std::size_t max_length = 30;
static_assert(max_length < 31);

// The pattern words among the sets of positions of s (at most max_length).
std::int64_t count(const std::string& s) {
  const int n = static_cast<int>(s.size());
  const std::string w = buildPattern(s.size());
  std::int64_t found = 0;
  const std::int32_t bound = std::int32_t{1} << n;
  for (std::int32_t mask = 1; mask < bound; ++mask) {
    const int c = std::popcount(static_cast<std::uint32_t>(mask));
    if (!isPower(c + 1)) continue;
    std::string t;
    for (int j = 0; j < n; ++j) {
      if (mask & (std::int32_t{1} << j)) t += s[static_cast<std::size_t>(j)];
    }
    if (t == std::string_view(w).substr(0, static_cast<std::size_t>(c))) found = add(found, 1);
  }
  return found;
}

}  // namespace

int run_slow(std::istream& in, std::ostream& out, std::ostream& err) {
  return common::guard(in, out, err, "seqcount-slow", "the string", [&] {
    // Only what could be counted is kept; a longer token is only measured.
    common::scanner source = common::make_scanner(in);
    std::string s;
    const std::size_t length = common::read_head(source, s, max_length + 1);
    if (length > max_length) {
      err << "seqcount-slow: the string has " << length << " characters, more than the limit of "
          << max_length << "\n";
      return 1;
    }
    out << count(s) << '\n';
    return 0;
  });
}

}  // namespace seqcount

#ifndef NO_MAIN
constexpr common::program program{
    "seqcount-slow", seqcount::about,
    "Tries every set of positions: O(2^n * n), at most 30 characters.\n", false};
int main(int argc, char** argv) { return common::run(argc, argv, program, seqcount::run_slow); }
#endif
