// How the pattern counters must agree: byte for byte, standard output and
// exit status; seqcount-slow's refusal of a string over its limit (its
// contract) is told from a disagreement; another program's answer must hold
// the reference's tokens (tools/compare.h), at every length. Linear in the
// input and the outputs.
// Status: tests/stress_test.cpp.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

#include "tools/compare.h"
#include "tools/task.h"

namespace tools {

inline constexpr agreement seqcount_agree = same_output;

// seqcount-slow refuses a token over its limit with its length in one line,
// nothing on standard output and status 1; the length is the token's as it
// reads it, and the limit the one the line names.
inline bool seqcount_beyond(const std::string& input, const run_result& slow) {
  // The token between the classic locale's whitespace, as extraction reads
  // it, measured where it is.
  constexpr std::string_view space = " \t\n\v\f\r";
  const std::size_t from = std::min(input.find_first_not_of(space), input.size());
  const std::size_t length = std::min(input.find_first_of(space, from), input.size()) - from;
  const std::string head = "seqcount-slow: the string has " + std::to_string(length) +
                           " characters, more than the limit of ";
  const std::string& err = slow.err;
  if (slow.status != 1 || !slow.out.empty() || !err.starts_with(head) || !err.ends_with('\n'))
    return false;
  std::size_t limit = 0;
  const char* end = err.data() + err.size() - 1;
  const auto [at, ec] = std::from_chars(err.data() + head.size(), end, limit);
  return ec == std::errc() && at == end && length > limit;
}

// Beyond seqcount-slow's limit only seqcount answers, and below it the two
// agree: seqcount is the reference throughout.
inline constexpr judgement seqcount_judge = same_answer;

}  // namespace tools
