// A failing seqcount input made smaller: fewer letters (about half of them,
// then a quarter, and so on to single letters), then each letter an earlier
// one ('a', or the letter before it). A well-formed input, one line of 1 or
// more lowercase letters, stays one; any other is cut as lines and bytes.
// Linear in the input a candidate. Status: tests/stress_test.cpp (Shrink.*).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/memory.h"
#include "tools/seqcount/valid.h"
#include "tools/shrink.h"

namespace tools {

inline bool seqcount_shrink(const std::string& input, std::size_t k, std::string& out) {
  if (!seqcount_valid(input).empty()) return shrink_lines(input, k, out);
  const std::string_view s(input.data(), input.size() - 1);  // the letters, without the line feed
  const std::size_t n = s.size();
  std::size_t from = 0, count = 0;
  if (removal(n, k, from, count)) {
    cut(input, from, count == n ? 0 : count, out);  // not every letter: one is the least
    return true;
  }
  k -= removals(n);
  if (k >= 2 * n) return false;
  common::room(out, input.size());
  out = input;
  const std::size_t i = k / 2;
  if (out[i] > 'a') out[i] = k % 2 == 0 ? 'a' : static_cast<char>(out[i] - 1);
  return true;
}

}  // namespace tools
