// A failing textpos input made smaller: fewer commands, fewer words (about
// half of them, then a quarter, and so on to single ones), fewer letters in
// a word, each number of a command 1 or halved, each letter 'a'. Every
// candidate is then replayed on the tools' text model (text.h) and each
// position clamped into the text as it is then, a query on a text without
// the character it needs left out: a well-formed input stays one. Any other
// input is cut as lines and bytes. O(q log n) a candidate.
// Status: tests/stress_test.cpp (Shrink.*).
#pragma once

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/memory.h"
#include "tools/shrink.h"
#include "tools/sink.h"
#include "tools/textpos/text.h"
#include "tools/textpos/valid.h"

namespace tools {
namespace internal {

struct edit {
  char kind;              // '1' for ?1, '2' for ?2, '+' or '-'
  std::int64_t a, b = 0;  // k, or w and x
  char c = 0;             // what + inserts
};

struct textpos_case {
  std::vector<std::string> words;
  std::vector<edit> edits;
};

// The words and commands of a well-formed input.
inline textpos_case case_of(const std::string& input) {
  textpos_case t;
  const char* at = input.data();
  const char* const end = at + input.size();
  std::int64_t n = 0, q = 0;
  at = std::from_chars(at, end, n).ptr + 1;
  at = std::from_chars(at, end, q).ptr + 1;
  common::room(t.words, static_cast<std::size_t>(n));
  common::room(t.edits, static_cast<std::size_t>(q));
  for (std::int64_t i = 0; i < n; ++i) {
    const char* stop = std::find_if(at, end, [](char c) { return c == ' ' || c == '\n'; });
    common::need(static_cast<std::size_t>(stop - at));
    t.words.emplace_back(at, stop);
    at = stop + 1;
  }
  if (n == 0) ++at;  // the empty line of words
  for (std::int64_t i = 0; i < q; ++i) {
    edit e{at[0] == '?' ? at[1] : at[0], 0};
    at = std::from_chars(at + (e.kind == '1' || e.kind == '2' ? 3 : 2), end, e.a).ptr + 1;
    if (e.kind == '2') at = std::from_chars(at, end, e.b).ptr + 1;
    if (e.kind == '+') {
      e.c = at[0];
      at += 2;
    }
    t.edits.push_back(e);
  }
  return t;
}

// The case written out, each command replayed on the text and its numbers
// clamped into it; a query without a character to name left out.
inline void write_case(const textpos_case& t, std::string& out) {
  std::string text;
  std::size_t chars = 0;
  for (const std::string& w : t.words) chars += w.size() + 1;
  common::room(text, chars);
  for (const std::string& w : t.words) text.append(text.empty() ? "" : " ").append(w);
  text_tree m = make_text(text, t.edits.size());
  common::room(out, 24 + chars + 36 * t.edits.size());
  std::string lines;
  common::room(lines, 36 * t.edits.size());
  std::size_t q = 0;
  char digits[20];
  for (edit e : t.edits) {
    const std::int64_t len = length(m);
    if (e.kind == '2') {
      std::size_t start = 0, wlen = 0;
      e.a = std::clamp<std::int64_t>(e.a, 1, spaces(m) + 1);
      word_span(m, e.a, start, wlen);
      if (wlen == 0) continue;
      e.b = std::clamp<std::int64_t>(e.b, 1, static_cast<std::int64_t>(wlen));
    } else {
      const std::int64_t top = len + (e.kind == '+' ? 1 : 0);
      if (top == 0) continue;
      e.a = std::clamp<std::int64_t>(e.a, 1, top);
    }
    lines.append(e.kind == '1' ? "?1 " : e.kind == '2' ? "?2 " : e.kind == '+' ? "+ " : "- ");
    lines.append(decimal(e.a, digits));
    if (e.kind == '2') lines.append(" ").append(decimal(e.b, digits));
    if (e.kind == '+') lines.append(" ").append(1, e.c);
    lines += '\n';
    if (e.kind == '+') insert(m, e.a - 1, e.c == '_' ? ' ' : e.c);
    if (e.kind == '-') erase(m, e.a - 1);
    ++q;
  }
  out.assign(decimal(static_cast<std::int64_t>(t.words.size()), digits));
  out.append(" ").append(decimal(static_cast<std::int64_t>(q), digits)).append("\n");
  out.append(text).append("\n").append(lines);
}

}  // namespace internal

inline bool textpos_shrink(const std::string& input, std::size_t k, std::string& out) {
  using namespace internal;
  if (!textpos_valid(input).empty()) return shrink_lines(input, k, out);
  textpos_case t = case_of(input);
  const std::size_t q = t.edits.size(), n = t.words.size();
  std::size_t letters = 0;
  for (const std::string& w : t.words) letters += w.size();
  // The letter at index `i` of all the words' letters, in order.
  auto letter = [&](std::size_t i) -> std::pair<std::string*, std::size_t> {
    std::size_t w = 0;
    for (; i >= t.words[w].size(); ++w) i -= t.words[w].size();
    return {&t.words[w], i};
  };
  std::size_t from = 0, count = 0;
  if (removal(q, k, from, count)) {
    t.edits.erase(t.edits.begin() + static_cast<std::ptrdiff_t>(from),
                  t.edits.begin() + static_cast<std::ptrdiff_t>(from + count));
  } else if (k -= removals(q); removal(n, k, from, count)) {
    t.words.erase(t.words.begin() + static_cast<std::ptrdiff_t>(from),
                  t.words.begin() + static_cast<std::ptrdiff_t>(from + count));
  } else if (k -= removals(n); k < letters) {
    const auto [word, i] = letter(k);
    if (word->size() > 1) word->erase(i, 1);  // a word has a letter at least
  } else if (k -= letters; k < 4 * q) {
    edit& e = t.edits[k / 4];
    std::int64_t& v = k % 4 < 2 ? e.a : e.b;
    v = k % 2 == 0 ? 1 : v / 2;
  } else if (k -= 4 * q; k < letters) {
    const auto [word, i] = letter(k);
    (*word)[i] = 'a';
  } else if (k -= letters; k < q) {
    if (t.edits[k].kind == '+' && t.edits[k].c != '_') t.edits[k].c = 'a';
  } else {
    return false;
  }
  write_case(t, out);
  return true;
}

}  // namespace tools
