// The validator of textpos inputs, as strict as a judge's (textpos_valid says the
// shape), each command naming a character that exists when it runs, on the tools'
// text model (text.h): expected O(log n) a command, its walks side by side,
// 24 bytes a character. Status: tests/judge_test.cpp (the edge tables),
// tests/textpos_test.cpp (Validator.*).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "textpos/commands.h"
#include "textpos/internal_walk.h"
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

// A command read and held to the text's length, waiting for its turn: its
// row, its numbers, its character, and its number and line.
struct textpos_read {
  const textpos::row* r = nullptr;
  std::int64_t k = 0, x = 0;
  char c = 0;
  std::int64_t i = 0;
  std::size_t line = 0;
};

// A command as a message names it, its token and numbers: "?2 1 4".
inline std::string textpos_spelled(std::string_view token, const textpos::row& r, std::int64_t k,
                                   std::int64_t x) {
  std::string what(token);
  what.append(1, ' ').append(std::to_string(k));
  if (textpos::arity(r) == 2) what.append(1, ' ').append(std::to_string(x));
  return what;
}

// The same with its number: "command 3 (?2 1 4)".
inline std::string textpos_named(const textpos_read& c) {
  return "command " + std::to_string(c.i) + " (" + textpos_spelled(c.r->token, *c.r, c.k, c.x) +
         ")";
}

}  // namespace internal

// An empty string when the input is well-formed, otherwise its first
// violation: a line "n q" (0 <= n, q <= 10^6), a line of the n words
// (lowercase letters and '_', single spaces, at most 2 * 10^6 characters;
// empty for n = 0), then q lines of one command each, "?1 k", "?2 w x",
// "+ k c" (c a letter or '_') or "- k", each naming a character that exists
// when it runs.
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
    const auto name = [i] { return "word " + std::to_string(i); };
    if ((i > 1 && !space(s)) || !letters(s, name, textpos_most_text, true, word)) {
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

  // Each command is read, and held to the text's length, which only the
  // commands before it change, as it joins the window of walks; in turn,
  // each edit is made and each "?2", which asks of the text itself, is
  // checked (textpos/internal_walk.h). The first violation read ends the
  // reading; one found in turn before it is the first, and replaces it.
  constexpr std::int64_t top = INT32_MAX;
  std::int64_t read = 0, len = length(m);  // the commands read; the length after them
  const auto next = [&](internal::textpos_read& c) {
    if (read == q || !s.why.empty()) return false;
    c.i = ++read;
    c.line = s.line;
    const std::size_t start = s.at;
    while (s.at < s.in.size() && s.in[s.at] != ' ' && s.in[s.at] != '\n') ++s.at;
    const std::string_view token = s.in.substr(start, s.at - start);
    c.r = internal::textpos_row(token);
    if (c.r == nullptr) {
      s.at = start;
      std::string seen = "'";
      seen.append(token.substr(0, 20)).push_back('\'');
      return fail(s, "command " + std::to_string(c.i) + ": expected " + internal::textpos_tokens() +
                         ", found " + (token.empty() ? found(s) : seen));
    }
    std::int64_t v[2] = {0, 0};
    for (std::size_t j = 0; j < textpos::arity(*c.r); ++j) {
      if (!space(s) || !integer(s, c.r->numbers[j], 1, top, v[j])) return false;
    }
    c.k = v[0];
    c.x = v[1];
    const auto outside = [&] {
      return fail(s, internal::textpos_named(c) + ": position outside the text of " +
                         std::to_string(len) + " characters");
    };
    switch (c.r->kind) {
      case textpos::op::locate:
        if (c.k > len) return outside();
        break;
      case textpos::op::erase:
        if (c.k > len) return outside();
        --len;
        break;
      case textpos::op::insert: {
        if (!space(s)) return false;
        if (c.k > len + 1) return outside();
        const char added = s.at < s.in.size() ? s.in[s.at] : '\0';
        if (added != '_' && (added < 'a' || added > 'z')) {
          return fail(s, "command " + std::to_string(c.i) +
                             ": expected a letter or '_' to insert, found " + found(s));
        }
        ++s.at;
        c.c = added == '_' ? ' ' : added;
        ++len;
        break;
      }
      case textpos::op::find:
        break;
    }
    // Held even when its line does not end: a "?2" checked in turn still
    // comes first.
    newline(s);
    return true;
  };
  const auto path = [&](const internal::textpos_read& c, textpos::internal::walk& w) {
    const auto k = static_cast<std::int32_t>(c.k);
    switch (c.r->kind) {
      case textpos::op::locate:
        w.t = 0;  // the length answered it
        break;
      case textpos::op::find:
        textpos::internal::start(m.p, m.t, k, true, w);
        break;
      case textpos::op::insert:
        textpos::internal::start(m.p, m.t, k - 1, false, w);
        break;
      case textpos::op::erase:
        // Through the character it removes, on into the subtrees it merges.
        textpos::internal::start(m.p, m.t, k, false, w);
        break;
    }
  };
  const auto apply = [&](const internal::textpos_read& c, const textpos::internal::walk& w) {
    std::size_t from_w = 0, size = 0;
    std::string why;
    switch (c.r->kind) {
      case textpos::op::locate:
        break;
      case textpos::op::erase:
        erase(m, c.k - 1, w.path);
        break;
      case textpos::op::insert:
        insert(m, c.k - 1, c.c, w.path);
        break;
      case textpos::op::find:
        if (!word_span(m, c.k, from_w, size, w.path)) {
          why = ": no word " + std::to_string(c.k) + " in a text of " +
                std::to_string(spaces(m) + 1) + " words";
        } else if (c.x > static_cast<std::int64_t>(size)) {
          why = ": word " + std::to_string(c.k) + " has fewer than " + std::to_string(c.x) +
                " characters";
        }
        break;
    }
    if (why.empty()) return true;
    s.why.clear();
    s.line = c.line;
    return fail(s, internal::textpos_named(c) + why);
  };
  textpos::internal::windowed<internal::textpos_read>(m.p, next, path, apply);
  if (!s.why.empty()) return s.why;
  end(s);
  return s.why;
}

}  // namespace tools
