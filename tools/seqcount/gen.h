// Inputs for the pattern counters: one token drawn from an alphabet; "pattern"
// copies runs of the pattern word with random bytes mixed in, so long prefixes
// match often, and "word" keeps the whole word in order. Each byte is written as
// drawn, a pattern letter computed from its position: linear, constant memory.
// Status: tests/seqcount_gen_test.cpp (each mode, the letters), tests/cases/contest-gen.cases.
#pragma once

#include <bit>
#include <cassert>
#include <cstdint>
#include <string_view>

#include "tools/task.h"

namespace tools {
namespace internal {

// The length of seqcount::buildPattern(n): 2^k - 1 for the smallest k >= 2
// with 2^k - 1 >= n, or 2^26 - 1 when none is.
inline std::uint32_t pattern_length(std::uint32_t n) {
  std::uint32_t k = 2;
  while (k < 26 && (std::uint32_t{1} << k) - 1 < n) ++k;
  return (std::uint32_t{1} << k) - 1;
}

// The letter at index j (from 0) of every pattern word longer than j, by the
// rule seqcount/pattern.h states.
inline char pattern_letter(std::uint32_t j) {
  return static_cast<char>('a' + std::countr_zero(j + 1));
}

}  // namespace internal

inline void seqcount_gen(rng& r, const gen_options& o, sink& s) {
  using namespace internal;
  assert(o.size >= 0);
  const std::string_view a = o.alphabet.empty() ? std::string_view("abcd") : o.alphabet;
  const bool pattern = o.mode == "pattern", word = o.mode == "word";
  const auto n = static_cast<std::uint32_t>(o.size);
  const std::uint32_t length = pattern_length(n);
  // The index in the pattern word of the next letter it gives: every byte's
  // in "pattern" mode, only the word's own letters' in "word" mode. Random
  // bytes are inserted into the word, never in its place: all the word's
  // letters read so far stay a subsequence, so every column up to the
  // longest admissible length fills, the counter's hardest input.
  std::uint32_t j = 0;
  for (std::uint32_t i = 0; i < n && ok(s); ++i) {
    if ((pattern || word) && below(r, 8) != 0) {
      put(s, pattern_letter(j));
      j = j + 1 == length ? 0 : j + 1;
    } else {
      put(s, a[below(r, a.size())]);
      if (pattern) j = j + 1 == length ? 0 : j + 1;
    }
  }
  put(s, '\n');
}

}  // namespace tools
