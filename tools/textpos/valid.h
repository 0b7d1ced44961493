// The validator of textpos inputs, as strict as a judge's: a line "n q"
// (0 <= n, q <= 10^6), a line of the n words (lowercase letters and '_',
// single spaces, at most 2 * 10^6 characters; empty for n = 0), then q lines of one
// command each, "?1 k", "?2 w x", "+ k c" (c a letter or '_') or "- k", each
// naming a character that exists when it runs. The text is modelled in blocks
// of about sqrt(length) characters: O(sqrt(length)) per command.
// tests/judge_test.cpp shows each verdict.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/strict.h"

namespace tools {

// The sizes the problem package states and its data reaches.
inline constexpr std::int64_t textpos_most_words = 1000000, textpos_most_commands = 1000000;
inline constexpr std::size_t textpos_most_text = 2000000;

namespace textpos_valid_detail {

// The text in blocks; a block that grows past twice the step is split, so
// every block stays short whatever the edits do.
struct model {
  std::vector<std::string> text;
  std::vector<std::int64_t> spaces;  // of each block
  std::int64_t length = 0, all_spaces = 0;
  std::size_t step = 64;
};

inline model make_model(std::string_view text, std::int64_t most) {
  model m;
  while (static_cast<std::int64_t>(m.step * m.step) < most) m.step *= 2;
  for (std::size_t i = 0; i == 0 || i < text.size(); i += m.step) {
    m.text.emplace_back(text.substr(i, m.step));
    m.spaces.push_back(std::count(m.text.back().begin(), m.text.back().end(), ' '));
  }
  m.length = static_cast<std::int64_t>(text.size());
  m.all_spaces = std::count(text.begin(), text.end(), ' ');
  return m;
}

// The block holding index i (0 <= i < length), or the last block for the
// length itself, and the offset in it; `before` gets the spaces of the
// blocks in front.
inline std::size_t find(const model& m, std::int64_t i, std::size_t& offset, std::int64_t& before) {
  std::size_t b = 0;
  before = 0;
  auto rest = static_cast<std::size_t>(i);
  while (b + 1 < m.text.size() && rest >= m.text[b].size()) {
    rest -= m.text[b].size();
    before += m.spaces[b++];
  }
  offset = rest;
  return b;
}

inline void insert(model& m, std::int64_t i, char c) {
  std::size_t off = 0;
  std::int64_t before = 0;
  const std::size_t b = find(m, i, off, before);
  m.text[b].insert(off, 1, c);
  const std::int64_t space = c == ' ' ? 1 : 0;
  m.spaces[b] += space;
  m.all_spaces += space;
  ++m.length;
  if (m.text[b].size() > 2 * m.step) {
    std::string back = m.text[b].substr(m.step);
    m.text[b].resize(m.step);
    const std::int64_t moved = std::count(back.begin(), back.end(), ' ');
    m.spaces[b] -= moved;
    m.text.insert(m.text.begin() + static_cast<std::ptrdiff_t>(b) + 1, std::move(back));
    m.spaces.insert(m.spaces.begin() + static_cast<std::ptrdiff_t>(b) + 1, moved);
  }
}

inline void erase(model& m, std::int64_t i) {
  std::size_t off = 0;
  std::int64_t before = 0;
  const std::size_t b = find(m, i, off, before);
  const std::int64_t space = m.text[b][off] == ' ' ? 1 : 0;
  m.text[b].erase(off, 1);
  m.spaces[b] -= space;
  m.all_spaces -= space;
  --m.length;
}

// The character at index i and the spaces in front of it.
inline char at(const model& m, std::int64_t i, std::int64_t& spaces_before) {
  std::size_t off = 0;
  const std::size_t b = find(m, i, off, spaces_before);
  const std::string& t = m.text[b];
  spaces_before += std::count(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(off), ' ');
  return t[off];
}

// The index of the k-th space (1 <= k <= all_spaces).
inline std::int64_t kth_space(const model& m, std::int64_t k) {
  std::int64_t index = 0;
  std::size_t b = 0;
  for (; m.spaces[b] < k; ++b) {
    k -= m.spaces[b];
    index += static_cast<std::int64_t>(m.text[b].size());
  }
  for (std::size_t j = 0;; ++j) {
    if (m.text[b][j] == ' ' && --k == 0) return index + static_cast<std::int64_t>(j);
  }
}

}  // namespace textpos_valid_detail

// An empty string when the input is well-formed, otherwise its first violation.
inline std::string textpos_valid(const std::string& input) {
  using namespace textpos_valid_detail;
  strict s = reader(input);
  std::int64_t n = 0, q = 0;
  if (!integer(s, "n", 0, textpos_most_words, n) || !space(s) ||
      !integer(s, "q", 0, textpos_most_commands, q) || !newline(s)) {
    return s.why;
  }
  const std::size_t from = s.at;
  std::string_view word;
  for (std::int64_t i = 1; i <= n; ++i) {
    if ((i > 1 && !space(s)) ||
        !letters(s, "word " + std::to_string(i), textpos_most_text, true, word)) {
      return s.why;
    }
  }
  if (s.at - from > textpos_most_text) {
    fail(s, "the words have " + std::to_string(s.at - from) + " characters, more than " +
                std::to_string(textpos_most_text));
    return s.why;
  }
  model m =
      make_model(s.in.substr(from, s.at - from), static_cast<std::int64_t>(textpos_most_text) + q);
  if (!newline(s)) return s.why;

  constexpr std::int64_t top = INT32_MAX;
  for (std::int64_t i = 1; i <= q; ++i) {
    const std::string at_i = "command " + std::to_string(i);
    const std::size_t start = s.at;
    while (s.at < s.in.size() && s.in[s.at] != ' ' && s.in[s.at] != '\n') ++s.at;
    const std::string_view token = s.in.substr(start, s.at - start);
    std::int64_t k = 0, x = 0;
    const std::string outside =
        ": position outside the text of " + std::to_string(m.length) + " characters";
    if (token == "?1" || token == "-") {
      if (!space(s) || !integer(s, "k", 1, top, k)) return s.why;
      if (k > m.length) {
        fail(s, at_i + " (" + std::string(token) + " " + std::to_string(k) + ")" + outside);
        return s.why;
      }
      if (token == "-") erase(m, k - 1);
    } else if (token == "+") {
      if (!space(s) || !integer(s, "k", 1, top, k) || !space(s)) return s.why;
      if (k > m.length + 1) {
        fail(s, at_i + " (+ " + std::to_string(k) + ")" + outside);
        return s.why;
      }
      const char c = s.at < s.in.size() ? s.in[s.at] : '\0';
      if (c != '_' && (c < 'a' || c > 'z')) {
        fail(s, at_i + ": expected a letter or '_' to insert, found " + strict_detail::found(s));
        return s.why;
      }
      ++s.at;
      insert(m, k - 1, c == '_' ? ' ' : c);
    } else if (token == "?2") {
      if (!space(s) || !integer(s, "w", 1, top, k) || !space(s) || !integer(s, "x", 1, top, x)) {
        return s.why;
      }
      const std::string query = " (?2 " + std::to_string(k) + " " + std::to_string(x) + ")";
      if (k - 1 > m.all_spaces) {
        fail(s, at_i + query + ": no word " + std::to_string(k) + " in a text of " +
                    std::to_string(m.all_spaces + 1) + " words");
        return s.why;
      }
      // The x-th character of word w is at index start + x - 1 when it is
      // there: within the text, not a space, with exactly w - 1 spaces before.
      const std::int64_t index = (k == 1 ? 0 : kth_space(m, k - 1) + 1) + x - 1;
      std::int64_t before = 0;
      if (index >= m.length || at(m, index, before) == ' ' || before != k - 1) {
        fail(s, at_i + query + ": word " + std::to_string(k) + " has fewer than " +
                    std::to_string(x) + " characters");
        return s.why;
      }
    } else {
      s.at = start;
      std::string seen = "'";
      seen.append(token.substr(0, 20)).push_back('\'');
      fail(s, at_i + ": expected ?1, ?2, + or -, found " +
                  (token.empty() ? strict_detail::found(s) : seen));
      return s.why;
    }
    if (!newline(s)) return s.why;
  }
  end(s);
  return s.why;
}

}  // namespace tools
