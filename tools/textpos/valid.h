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

#include "textpos/commands.h"
#include "tools/strict.h"
#include "tools/textpos/text.h"

namespace tools {

// The sizes the problem package states and its data reaches.
inline constexpr std::int64_t textpos_most_words = 1000000, textpos_most_commands = 1000000;
inline constexpr std::size_t textpos_most_text = 2000000;

namespace internal {

// The row of the grammar whose token is `token`, the delete's "-" included
// (the judge's input spells every command so); nullptr for none.
inline const textpos::row* textpos_row(std::string_view token) {
  for (const textpos::row& r : textpos::grammar) {
    if (token == r.token) return &r;
  }
  return nullptr;
}

// The tokens a judge's input may spell a command with, as a message lists
// them: "?1, ?2, + or -".
inline std::string textpos_tokens() {
  std::string list;
  for (std::size_t i = 0; i < textpos::commands; ++i) {
    if (i > 0) list += i + 1 == textpos::commands ? " or " : ", ";
    list += textpos::grammar[i].token;
  }
  return list;
}

// A command as a message names it, its token and numbers: "?2 1 4".
inline std::string textpos_spelled(std::string_view token, const textpos::row& r, std::int64_t k,
                                   std::int64_t x) {
  std::string what(token);
  what.append(1, ' ').append(std::to_string(k));
  if (textpos::arity(r) == 2) what.append(1, ' ').append(std::to_string(x));
  return what;
}

}  // namespace internal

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
    const std::size_t start = s.at;
    while (s.at < s.in.size() && s.in[s.at] != ' ' && s.in[s.at] != '\n') ++s.at;
    const std::string_view token = s.in.substr(start, s.at - start);
    const textpos::row* r = internal::textpos_row(token);
    if (r == nullptr) {
      s.at = start;
      std::string seen = "'";
      seen.append(token.substr(0, 20)).push_back('\'');
      fail(s, "command " + std::to_string(i) + ": expected " + internal::textpos_tokens() +
                  ", found " + (token.empty() ? found(s) : seen));
      return s.why;
    }
    std::int64_t v[2] = {0, 0};
    for (std::size_t j = 0; j < textpos::arity(*r); ++j) {
      if (!space(s) || !integer(s, std::string(r->numbers[j]), 1, top, v[j])) return s.why;
    }
    const std::int64_t k = v[0], x = v[1];
    // Built only for a message: "command 3 (?2 1 4)".
    const auto named = [&] {
      return "command " + std::to_string(i) + " (" + internal::textpos_spelled(token, *r, k, x) +
             ")";
    };
    const auto outside = [&] {
      fail(s,
           named() + ": position outside the text of " + std::to_string(length(m)) + " characters");
      return s.why;
    };
    switch (r->kind) {
      case textpos::op::locate:
        if (k > length(m)) return outside();
        break;
      case textpos::op::erase:
        if (k > length(m)) return outside();
        erase(m, k - 1);
        break;
      case textpos::op::insert: {
        if (!space(s)) return s.why;
        if (k > length(m) + 1) return outside();
        const char c = s.at < s.in.size() ? s.in[s.at] : '\0';
        if (c != '_' && (c < 'a' || c > 'z')) {
          fail(s, "command " + std::to_string(i) + ": expected a letter or '_' to insert, found " +
                      found(s));
          return s.why;
        }
        ++s.at;
        insert(m, k - 1, c == '_' ? ' ' : c);
        break;
      }
      case textpos::op::find: {
        std::size_t from_w = 0, size = 0;
        if (!word_span(m, k, from_w, size)) {
          fail(s, named() + ": no word " + std::to_string(k) + " in a text of " +
                      std::to_string(spaces(m) + 1) + " words");
          return s.why;
        }
        if (x > static_cast<std::int64_t>(size)) {
          fail(s, named() + ": word " + std::to_string(k) + " has fewer than " + std::to_string(x) +
                      " characters");
          return s.why;
        }
        break;
      }
    }
    if (!newline(s)) return s.why;
  }
  end(s);
  return s.why;
}

}  // namespace tools
