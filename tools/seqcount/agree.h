// How the pattern counters must agree: byte for byte, standard output and
// exit status; seqcount-slow's refusal of a string over its limit (its
// contract) is told from a disagreement; another program must write what
// seqcount writes, at every length. Linear in the input and the outputs.
// Status: tests/stress_test.cpp.
#pragma once

#include <charconv>
#include <cstddef>
#include <sstream>
#include <string>

#include "tools/task.h"

namespace tools {

inline std::string seqcount_agree(const std::string&, const run_result& fast,
                                  const run_result& slow) {
  if (fast.out != slow.out) return "standard output differs";
  if (fast.status != slow.status) return "exit status differs";
  return "";
}

// seqcount-slow refuses a token over its limit with its length in one line,
// nothing on standard output and status 1; the length is the token's as it
// reads it, and the limit the one the line names.
inline bool seqcount_beyond(const std::string& input, const run_result& slow) {
  std::istringstream in(input);
  in.exceptions(std::ios_base::badbit);  // memory running out is no refusal
  std::string token;
  in >> token;
  const std::string head = "seqcount-slow: the string has " + std::to_string(token.size()) +
                           " characters, more than the limit of ";
  const std::string& err = slow.err;
  if (slow.status != 1 || !slow.out.empty() || !err.starts_with(head) || !err.ends_with('\n'))
    return false;
  std::size_t limit = 0;
  const char* end = err.data() + err.size() - 1;
  const auto [at, ec] = std::from_chars(err.data() + head.size(), end, limit);
  return ec == std::errc() && at == end && token.size() > limit;
}

// Beyond seqcount-slow's limit only seqcount answers, and below it the two
// agree: seqcount is the reference throughout.
inline constexpr agreement seqcount_judge = same_output;

}  // namespace tools
