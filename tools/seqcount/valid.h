// The validator of seqcount inputs, as strict as a judge's: one line holding
// the string, 1 to 100000 lowercase letters, and nothing else. Linear in the
// input. Status: tests/judge_test.cpp shows each verdict.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "tools/strict.h"

namespace tools {

// The longest string the problem package states and its data reaches.
inline constexpr std::size_t seqcount_most = 100000;

// An empty string when the input is well-formed, otherwise its first violation.
inline std::string seqcount_valid(const std::string& input) {
  strict s = reader(input);
  std::string_view word;
  letters(s, "the string", seqcount_most, false, word) && newline(s) && end(s);
  return s.why;
}

}  // namespace tools
