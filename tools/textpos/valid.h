// The validator of textpos inputs, as strict as a judge's: a line "n q"
// (0 <= n, q <= 10^6), a line of the n words (lowercase letters and '_',
// single spaces, at most 2 * 10^6 characters; empty for n = 0), then q lines of one
// command each, "?1 k", "?2 w x", "+ k c" (c a letter or '_') or "- k", each
// naming a character that exists when it runs. The text is kept in the
// tools' one model of a textpos text (text.h, the generator's too):
// O(log length) expected per command, 24 bytes a character.
// Status: tests/judge_test.cpp shows each verdict (the edge tables).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/strict.h"
#include "tools/textpos/text.h"

namespace tools {

// The sizes the problem package states and its data reaches.
inline constexpr std::int64_t textpos_most_words = 1000000, textpos_most_commands = 1000000;
inline constexpr std::size_t textpos_most_text = 2000000;

// An empty string when the input is well-formed, otherwise its first violation.
inline std::string textpos_valid(const std::string& input) {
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
  // Room for every command to be an insertion.
  text_tree m = make_text(s.in.substr(from, s.at - from), static_cast<std::size_t>(q));
  if (!newline(s)) return s.why;

  constexpr std::int64_t top = INT32_MAX;
  for (std::int64_t i = 1; i <= q; ++i) {
    const std::string at_i = "command " + std::to_string(i);
    const std::size_t start = s.at;
    while (s.at < s.in.size() && s.in[s.at] != ' ' && s.in[s.at] != '\n') ++s.at;
    const std::string_view token = s.in.substr(start, s.at - start);
    std::int64_t k = 0, x = 0;
    const std::string outside =
        ": position outside the text of " + std::to_string(length(m)) + " characters";
    if (token == "?1" || token == "-") {
      if (!space(s) || !integer(s, "k", 1, top, k)) return s.why;
      if (k > length(m)) {
        fail(s, at_i + " (" + std::string(token) + " " + std::to_string(k) + ")" + outside);
        return s.why;
      }
      if (token == "-") erase(m, k - 1);
    } else if (token == "+") {
      if (!space(s) || !integer(s, "k", 1, top, k) || !space(s)) return s.why;
      if (k > length(m) + 1) {
        fail(s, at_i + " (+ " + std::to_string(k) + ")" + outside);
        return s.why;
      }
      const char c = s.at < s.in.size() ? s.in[s.at] : '\0';
      if (c != '_' && (c < 'a' || c > 'z')) {
        fail(s, at_i + ": expected a letter or '_' to insert, found " + found(s));
        return s.why;
      }
      ++s.at;
      insert(m, k - 1, c == '_' ? ' ' : c);
    } else if (token == "?2") {
      if (!space(s) || !integer(s, "w", 1, top, k) || !space(s) || !integer(s, "x", 1, top, x)) {
        return s.why;
      }
      const std::string query = " (?2 " + std::to_string(k) + " " + std::to_string(x) + ")";
      if (k - 1 > spaces(m)) {
        fail(s, at_i + query + ": no word " + std::to_string(k) + " in a text of " +
                    std::to_string(spaces(m) + 1) + " words");
        return s.why;
      }
      // The x-th character of word w is at index start + x - 1 when it is
      // there: within the text, not a space, with exactly w - 1 spaces before.
      const std::int64_t index = (k == 1 ? 0 : kth_space(m, k - 1) + 1) + x - 1;
      std::int64_t before = 0;
      if (index >= length(m) || char_at(m, index, before) == ' ' || before != k - 1) {
        fail(s, at_i + query + ": word " + std::to_string(k) + " has fewer than " +
                    std::to_string(x) + " characters");
        return s.why;
      }
    } else {
      s.at = start;
      std::string seen = "'";
      seen.append(token.substr(0, 20)).push_back('\'');
      fail(s, at_i + ": expected ?1, ?2, + or -, found " + (token.empty() ? found(s) : seen));
      return s.why;
    }
    if (!newline(s)) return s.why;
  }
  end(s);
  return s.why;
}

}  // namespace tools
