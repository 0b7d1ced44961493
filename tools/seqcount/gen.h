// Inputs for the pattern counters: one token drawn from an alphabet. The
// "pattern" mode copies runs of the pattern word with random bytes mixed in,
// so long prefixes match often; "word" mode keeps the whole word in order.
// Linear in the size. Status: tests/stress_test.cpp, and the
// gen.seqcount-valid tool case (every mode's input well-formed).
#pragma once

#include <string>

#include "common/memory.h"
#include "seqcount/pattern.h"
#include "tools/task.h"

namespace tools {

inline std::string seqcount_gen(rng& r, const gen_options& o) {
  std::string s;
  common::room(s, static_cast<std::size_t>(o.size) + 1);  // the whole input, checked at once
  const std::string& a = o.alphabet.empty() ? std::string("abcd") : o.alphabet;
  if (o.mode == "pattern") {
    const std::string w = seqcount::buildPattern(static_cast<std::size_t>(o.size));
    for (std::size_t i = 0; s.size() < static_cast<std::size_t>(o.size); ++i) {
      s += below(r, 8) == 0 ? a[below(r, a.size())] : w[i % w.size()];
    }
  } else if (o.mode == "word") {
    // Random bytes inserted into the word, never in its place: all the word's
    // letters read so far stay a subsequence, so every column up to the
    // longest admissible length fills, the counter's hardest input.
    const std::string w = seqcount::buildPattern(static_cast<std::size_t>(o.size));
    for (std::size_t i = 0; s.size() < static_cast<std::size_t>(o.size);) {
      s += below(r, 8) == 0 ? a[below(r, a.size())] : w[i++ % w.size()];
    }
  } else {
    for (int i = 0; i < o.size; ++i) s += a[below(r, a.size())];
  }
  s += '\n';
  return s;
}

}  // namespace tools
