// Inputs for the word-position editors. The generator keeps a model of the
// text so that the "well-formed" mode names only existing characters;
// "outside" also aims past both ends of the text and of words, with extreme
// numbers now and then; "bad" is an "outside" input cut short or with one
// token spoiled; "bench" is the benchmarks' large well-formed input. The
// model is an order-statistics tree (tools/textpos/text.h): O(log n) a
// command, O(n log n) an input in every mode. Status: tests/textpos_test.cpp
// and tests/textpos_text_test.cpp.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "tools/task.h"
#include "tools/textpos/text.h"

namespace tools {
namespace internal {

// Any token other than "?1", "?2" and "+" deletes.
inline const char* const delete_tokens[] = {"-", "del", "?", "?3", "++", "?1x", "x"};
inline const char* const spoiled_tokens[] = {"z", "", "2147483648", "-2147483649", "1.5", "+"};

// A position in [lo, hi] or, in the outside mode, anywhere near them and now
// and then an extreme of the 32-bit range.
inline std::int64_t pick(rng& r, bool outside, std::int64_t lo, std::int64_t hi) {
  if (!outside) return between(r, lo, hi);
  switch (below(r, 16)) {
    case 0:
      return std::numeric_limits<std::int32_t>::min();
    case 1:
      return std::numeric_limits<std::int32_t>::max();
    default:
      return between(r, lo - 3, hi + 3);
  }
}

// The index an edit at position k acts on, clamped to the text as the
// programs clamp it.
inline std::size_t index_before(std::int64_t k, std::int64_t len) {
  return static_cast<std::size_t>(k <= 1 ? 0 : k - 1 > len ? len : k - 1);
}

// Where word w (1-based) starts and how long it is in the generator's
// model; false when the text has fewer than w words. O(log length).
inline bool word_span(const text_tree& t, std::int64_t w, std::size_t& start, std::size_t& length) {
  if (w < 1 || w - 1 > spaces(t)) return false;
  const std::int64_t from = w == 1 ? 0 : kth_space(t, w - 1) + 1;
  const std::int64_t end = w - 1 == spaces(t) ? tools::length(t) : kth_space(t, w);
  start = static_cast<std::size_t>(from);
  length = static_cast<std::size_t>(end - from);
  return true;
}

inline std::int64_t words_in(const text_tree& t) { return spaces(t) + 1; }

// About 10^6-scale inputs for benchmarks: a text of about `size` characters in
// words of 1 to 8 letters, then `size` well-formed commands, a quarter of each
// kind, "+" inserting a space one time in six.
inline std::string textpos_bench(rng& r, const gen_options& o) {
  const std::string& a = o.alphabet.empty() ? std::string("ab_") : o.alphabet;
  std::string text, input;
  std::int64_t n = 0;
  while (static_cast<std::int64_t>(text.size()) < o.size) {
    if (n++ > 0) text += ' ';
    for (auto len = between(r, 1, 8); len > 0; --len) text += a[below(r, a.size())];
  }
  input = std::to_string(n) + " " + std::to_string(o.size) + "\n" + text + "\n";
  text_tree m = make_text(text, static_cast<std::size_t>(o.size));
  for (int i = 0; i < o.size; ++i) {
    const std::int64_t len = length(m);
    std::uint64_t kind = len == 0 ? 2 : below(r, 4);
    const std::int64_t k = between(r, 1, len + (kind == 2 ? 1 : 0));
    std::int64_t before = 0;
    // "?2" names a letter, not a space.
    if (kind == 1 && char_at(m, k - 1, before) == ' ') kind = 0;
    if (kind == 0) {
      input += "?1 " + std::to_string(k) + "\n";
    } else if (kind == 1) {
      // Word w is one more than the spaces before k; x counts back to the
      // last of them.
      const std::int64_t s = before == 0 ? -1 : kth_space(m, before);
      input += "?2 " + std::to_string(before + 1) + " " + std::to_string(k - 1 - s) + "\n";
    } else if (kind == 2) {
      const char c = below(r, 6) == 0 ? '_' : a[below(r, a.size())];
      input += "+ " + std::to_string(k) + " " + c + "\n";
      insert(m, k - 1, c == '_' ? ' ' : c);
    } else {
      input += "- " + std::to_string(k) + "\n";
      erase(m, k - 1);
    }
  }
  return input;
}

}  // namespace internal

// Size: the number of commands; the starting text has about as many
// characters. Alphabet: the bytes of the words ("_" is a letter there; "+"
// inserts a space for "_").
inline std::string textpos_gen(rng& r, const gen_options& o) {
  using namespace internal;
  if (o.mode == "bench") return textpos_bench(r, o);
  const bool outside = o.mode != "well-formed";
  const std::string& a = o.alphabet.empty() ? std::string("ab_") : o.alphabet;
  std::vector<std::string> tokens;
  // The well-formed input is laid out as a judge gives it: "n q", the words,
  // one command a line. A line ends after each count of tokens listed here.
  std::vector<std::size_t> line_ends;
  std::string words;

  const auto n = static_cast<std::int32_t>(between(r, 0, o.size / 3 + 1));
  tokens.push_back(std::to_string(n));
  tokens.push_back(std::to_string(o.size));
  line_ends.push_back(tokens.size());
  for (std::int32_t i = 0; i < n; ++i) {
    std::string word;
    for (auto len = between(r, 1, 4); len > 0; --len) word += a[below(r, a.size())];
    tokens.push_back(word);
    words += (i > 0 ? " " : "") + word;
  }
  line_ends.push_back(tokens.size());
  text_tree text = make_text(words, static_cast<std::size_t>(o.size));

  for (int i = 0; i < o.size; ++i) {
    const std::int64_t len = length(text);
    std::uint64_t kind = below(r, 4);
    std::size_t start = 0, wlen = 0;
    std::int64_t w = between(r, 1, words_in(text));
    // A well-formed query or delete needs a character to name; "+" always
    // has a place.
    if (!outside && len == 0 && (kind == 0 || kind == 3)) kind = 2;
    if (!outside && kind == 1 && (!word_span(text, w, start, wlen) || wlen == 0)) kind = 2;
    if (kind == 0) {
      tokens.insert(tokens.end(), {"?1", std::to_string(pick(r, outside, 1, len))});
    } else if (kind == 1) {
      if (outside) w = pick(r, true, 1, words_in(text));
      wlen = word_span(text, w, start, wlen) ? wlen : 1;
      tokens.insert(tokens.end(),
                    {"?2", std::to_string(w),
                     std::to_string(pick(r, outside, 1, static_cast<std::int64_t>(wlen)))});
    } else if (kind == 2) {
      const std::int64_t k = pick(r, outside, 1, len + 1);
      const char c = below(r, 3) == 0 ? '_' : a[below(r, a.size())];
      tokens.insert(tokens.end(), {"+", std::to_string(k), std::string(1, c)});
      const std::size_t at = index_before(k, len);
      insert(text, static_cast<std::int64_t>(at), c == '_' ? ' ' : c);
    } else {
      const std::int64_t k = pick(r, outside, 1, len);
      tokens.insert(
          tokens.end(),
          {outside ? delete_tokens[below(r, std::size(delete_tokens))] : "-", std::to_string(k)});
      const std::size_t at = index_before(k, len);
      if (static_cast<std::int64_t>(at) < len) erase(text, static_cast<std::int64_t>(at));
    }
    line_ends.push_back(tokens.size());
  }

  if (o.mode == "bad" && !tokens.empty()) {
    const std::size_t at = below(r, tokens.size());
    if (below(r, 2) == 0) {
      tokens.resize(at);
    } else {
      tokens[at] = spoiled_tokens[below(r, std::size(spoiled_tokens))];
    }
  }
  std::string input;
  if (!outside) {
    std::size_t line = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      input += tokens[i];
      if (line_ends[line] != i + 1) input += ' ';
      // An empty line of words (n = 0) ends where the counts' line does.
      for (; line < line_ends.size() && line_ends[line] == i + 1; ++line) input += '\n';
    }
    return input;
  }
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    input += tokens[i];
    input += i + 1 == tokens.size() || below(r, 6) == 0 ? '\n' : ' ';
  }
  return input;
}

}  // namespace tools
