// The textpos drawing: at most textpos_draw_limit characters of a text, each with
// its position, its position in its word and its word's number, no two numbers
// overlapping: the starting text, or with an answer the text at its first fault or the
// final text. Linear without an answer, expected O((n + q) log n) with one. Status:
// tests/cases/contest-draw.cases (textpos-*; texts.awk), tests/textpos_commands_test.cpp.
#pragma once

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <istream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "common/scan.h"
#include "textpos/commands.h"
#include "tools/io.h"
#include "tools/svg.h"
#include "tools/textpos/text.h"
#include "tools/textpos/valid.h"
#include "tools/token.h"

namespace tools {

// A statement's example; a longer text no longer fits a page's width.
inline constexpr std::size_t textpos_draw_limit = 40;

// A stretch of a text to draw: its characters and where they stand in the
// whole text, the cells ringed, and the lines under it.
struct textpos_view {
  std::string text;
  std::int64_t first = 1;             // text[0]'s position in the whole text
  std::int64_t word = 1, inword = 1;  // text[0]'s word and its position in it
  bool to_end = true;                 // the stretch ends where the text does
  std::int64_t right = 0, wrong = 0;  // the positions ringed green and red; 0 for none
  std::int64_t chosen = 0;            // the position --at asked for; 0 for none
  std::vector<std::string> caption;
  bool bad = false;  // the caption's first line names a fault
};

namespace internal {

// How a row of numbers is set: across at `size` pixels, shrunk as far as
// 10 pixels where one would pass its room, or else turned to read upwards at
// `size`, the row then as high as its longest number.
struct numbers_row {
  double size = 0;
  bool up = false;
  double high = 0;
};

inline numbers_row textpos_fit(const std::vector<std::string>& numbers,
                               const std::vector<double>& room, double size) {
  numbers_row row{size, false, (em_ascent + em_descent) * size};
  double longest = 0;
  for (std::size_t k = 0; k < numbers.size(); ++k) {
    const double w = text_width(numbers[k], 1);
    longest = std::max(longest, w * size);
    row.size = std::min(row.size, room[k] / w);
  }
  if (row.size >= 10) {
    row.high = (em_ascent + em_descent) * row.size;
    return row;
  }
  return {size, true, longest};
}

// The numbers of a row centred at `x`, in a row from `top` down: across,
// on one baseline; turned, each reading upwards from the row's foot (`foot`)
// or ending at its head.
inline void textpos_numbers(picture& p, const char* cls, const std::vector<std::string>& numbers,
                            const std::vector<double>& x, double top, const numbers_row& row,
                            bool foot) {
  for (std::size_t k = 0; k < numbers.size(); ++k) {
    if (!row.up) {
      p.body += std::string("<text class=\"") + cls + "\" x=\"" + num(x[k]) + "\" y=\"" +
                num(top + em_ascent * row.size) + "\" style=\"font-size: " + num(row.size) +
                "px\">" + numbers[k] + "</text>\n";
      continue;
    }
    // Turned a quarter left about (bx, by), the text's ascent lies to the
    // left of its baseline: the baseline stands right of centre to centre it.
    const double bx = x[k] + (em_ascent - em_descent) * row.size / 2;
    const double by = foot ? top + row.high : top;
    p.body += std::string("<text class=\"") + cls + (foot ? " up" : " down") + "\" x=\"" + num(bx) +
              "\" y=\"" + num(by) + "\" transform=\"rotate(-90 " + num(bx) + " " + num(by) +
              ")\">" + numbers[k] + "</text>\n";
  }
}

}  // namespace internal

// The picture of `v`. Its rows of numbers (positions, positions in words,
// word numbers) each keep off one another at any number of digits
// (internal::textpos_fit).
inline picture textpos_picture(const textpos_view& v) {
  using namespace internal;
  const std::string_view text = v.text;
  const double cell = 30, left = 90, gap = 6, line = 18;
  auto x_of = [&](std::size_t k) { return left + cell * double(k); };  // the cell of index k

  // Each word: from the character after the previous space up to and
  // including its own space; the last word has none, and is empty when the
  // text ends with a space (drawn as a dashed cell past the end). A stretch
  // that stops before the text's end stops its last word there, and draws
  // none after a space that ends it: that word starts outside.
  std::vector<std::string> pos, inword, words;
  std::vector<double> centres, spans, room, span_room;
  std::vector<std::pair<double, double>> brackets;
  std::vector<bool> empty;
  std::size_t start = 0;
  std::int64_t word = v.word;
  for (std::size_t k = 0; k <= text.size(); ++k) {
    const bool end = k == text.size();
    if (!end) {
      const std::int64_t in = static_cast<std::int64_t>(k - start) + (start == 0 ? v.inword : 1);
      pos.push_back(std::to_string(v.first + static_cast<std::int64_t>(k)));
      inword.push_back(std::to_string(in));
      centres.push_back(x_of(k) + cell / 2);
      room.push_back(cell - 2);
      if (text[k] != ' ') continue;
    }
    const std::size_t last = end ? text.size() : k + 1;  // one past the word's span
    if (end && last == start && !v.to_end) break;
    double x1 = x_of(start) + gap / 2, x2 = x_of(last) - gap / 2;
    empty.push_back(last == start);
    if (last == start) x2 = x_of(k + 1) - gap / 2;
    brackets.emplace_back(x1, x2);
    words.push_back(std::to_string(word));
    spans.push_back((x1 + x2) / 2);
    span_room.push_back(x2 - x1 + gap - 2);
    ++word;
    start = k + 1;
  }
  const numbers_row pos_row = textpos_fit(pos, room, 12), in_row = textpos_fit(inword, room, 11),
                    word_row = textpos_fit(words, span_room, 13);
  const double top = 22;                               // the top of the positions
  const double row = top + pos_row.high + 8;           // the top of the character cells
  const double in_top = row + cell + 8;                // the top of the positions in words
  const double bracket = in_top + in_row.high + 6;     // the words' brackets
  const double word_top = bracket + 12;                // the top of the word numbers
  const double under = word_top + word_row.high + 16;  // the top of the caption

  picture p;
  p.width = left + cell * double(text.size() + 1) + 20;
  for (const std::string& l : v.caption) p.width = std::max(p.width, text_width(l, 13) + 24);
  p.height = under + line * double(v.caption.size());
  p.style =
      ".cell { fill: #eef2fa; stroke: #1f4e9a; }\n"
      ".cell.space { fill: #fff6d8; }\n"
      ".cell.none { fill: none; stroke-dasharray: 3 3; }\n"
      ".char { font-size: 18px; font-family: DejaVu Sans Mono, monospace; fill: #111; "
      "text-anchor: middle; }\n"
      ".pos { font-size: 12px; fill: #1f4e9a; text-anchor: middle; }\n"
      ".inword { font-size: 11px; fill: #777; text-anchor: middle; }\n"
      ".word { stroke: #444; fill: none; }\n"
      ".wordno { font-size: 13px; fill: #222; text-anchor: middle; }\n"
      ".up { text-anchor: start; }\n"
      ".down { text-anchor: end; }\n"
      ".legend { font-size: 12px; fill: #555; }\n"
      ".right { fill: none; stroke: #178a35; stroke-width: 3; }\n"
      ".wrong { fill: none; stroke: #d62020; stroke-width: 3; }\n"
      ".chosen { fill: none; stroke: #555; stroke-width: 2; stroke-dasharray: 4 3; }\n"
      ".caption { font-size: 13px; fill: #222; }\n"
      ".caption.bad { fill: #d62020; }\n";
  auto legend = [&](double from, double high, const char* what) {
    p.body += "<text class=\"legend\" x=\"10\" y=\"" + num(from + high / 2 + 4) + "\">" + what +
              "</text>\n";
  };
  legend(top, pos_row.high, "position");
  legend(row, cell, "text");
  legend(in_top, in_row.high, "in word");
  legend(word_top, word_row.high, "word");

  for (std::size_t k = 0; k < text.size(); ++k) {
    const bool space = text[k] == ' ';
    p.body += std::string("<rect class=\"cell") + (space ? " space" : "") + "\" x=\"" +
              num(x_of(k)) + "\" y=\"" + num(row) + "\" width=\"" + num(cell) + "\" height=\"" +
              num(cell) + "\"/>\n";
    if (!space) {
      p.body += "<text class=\"char\" x=\"" + num(x_of(k) + cell / 2) + "\" y=\"" +
                num(row + cell / 2 + 6) + "\">" + xml_text(text.substr(k, 1)) + "</text>\n";
    }
  }
  textpos_numbers(p, "pos", pos, centres, top, pos_row, true);
  textpos_numbers(p, "inword", inword, centres, in_top, in_row, false);
  for (std::size_t w = 0; w < words.size(); ++w) {
    const auto [x1, x2] = brackets[w];
    if (empty[w]) {
      p.body += "<rect class=\"cell none\" x=\"" + num(x1 - gap / 2) + "\" y=\"" + num(row) +
                "\" width=\"" + num(cell) + "\" height=\"" + num(cell) + "\"/>\n";
    }
    p.body += "<path class=\"word\" data-word=\"" + words[w] + "\" d=\"M " + num(x1) + " " +
              num(bracket) + " v 6 H " + num(x2) + " v -6\"/>\n";
  }
  textpos_numbers(p, "wordno", words, spans, word_top, word_row, false);
  auto ring = [&](std::int64_t at, const char* cls) {
    if (at < v.first || at - v.first >= static_cast<std::int64_t>(text.size())) return;
    const double x = x_of(static_cast<std::size_t>(at - v.first));
    p.body += std::string("<rect class=\"") + cls + "\" data-position=\"" + std::to_string(at) +
              "\" x=\"" + num(x - 3) + "\" y=\"" + num(row - 3) + "\" width=\"" + num(cell + 6) +
              "\" height=\"" + num(cell + 6) + "\" rx=\"4\"/>\n";
  };
  ring(v.chosen, "chosen");
  ring(v.right, "right");
  ring(v.wrong, "wrong");
  for (std::size_t k = 0; k < v.caption.size(); ++k) {
    p.body += std::string("<text class=\"caption") + (k == 0 && v.bad ? " bad" : "") +
              "\" x=\"12\" y=\"" + num(under + line * double(k + 1) - 4) + "\">" +
              xml_text(v.caption[k]) + "</text>\n";
  }
  return p;
}

namespace internal {

// The word of position p (1 <= p <= length) and p's position in it.
inline void textpos_locate(const text_tree& t, std::int64_t p, std::int64_t& word,
                           std::int64_t& inword) {
  assert(1 <= p && p <= length(t));
  // The word starts after the last space in front of p.
  const textpos::sums front = at(t, p - 1).front;
  word = std::int64_t{front.spaces} + 1;
  inword = p - 1 - front.last_space;
}

// The position of character x of word w, its space being character length
// + 1 (the inverse of textpos_locate); 0 when the text has none.
inline std::int64_t textpos_position(const text_tree& t, std::int64_t w, std::int64_t x) {
  std::size_t start = 0, size = 0;
  if (!word_span(t, w, start, size) || x < 1 || x > static_cast<std::int64_t>(size) + 1) return 0;
  const std::int64_t p = static_cast<std::int64_t>(start) + x;
  return p <= length(t) ? p : 0;
}

// The view of the `size` characters of `t` from position `from`.
inline textpos_view textpos_stretch(const text_tree& t, std::int64_t from, std::int64_t size) {
  assert(size >= 0 && from >= 1 && from + size - 1 <= length(t));
  textpos_view v;
  v.first = from;
  v.to_end = from + size - 1 == length(t);
  if (size > 0) textpos_locate(t, from, v.word, v.inword);
  for (std::int64_t p = from; p < from + size; ++p) v.text += letter(t, p - 1);
  return v;
}

// The first position of a stretch of at most textpos_draw_limit of a text's
// `length` characters (at least 1) that holds at[0] and each later position
// of `at` that fits with those before it (0 is none), centred on them as far
// as the text's ends allow.
inline std::int64_t textpos_from(std::int64_t length, std::initializer_list<std::int64_t> at) {
  constexpr auto most = static_cast<std::int64_t>(textpos_draw_limit);
  std::int64_t lo = *at.begin(), hi = lo;
  assert(1 <= lo && lo <= length);
  for (const std::int64_t p : at) {
    if (p >= 1 && p <= length && std::max(hi, p) - std::min(lo, p) < most) {
      lo = std::min(lo, p);
      hi = std::max(hi, p);
    }
  }
  const std::int64_t size = std::min(most, length);
  const std::int64_t from = lo - (size - (hi - lo + 1)) / 2;
  return std::clamp(from, std::int64_t{1}, length - size + 1);
}

// The number a token of an answer writes, when it is a whole decimal one.
inline bool textpos_number(const std::string& token, std::int64_t& v) {
  // A token past shown_bytes was cut where it was read: its head alone
  // would read as another number.
  if (token.size() > shown_bytes) return false;
  const char* end = token.data() + token.size();
  const auto [at, error] = std::from_chars(token.data(), end, v);
  return error == std::errc{} && at == end;
}

// The final text after `first` line: whole, or textpos_draw_limit of its
// characters, around position `at` (its first ones for 0; its last ones for
// a position past its end), with a line saying which.
inline textpos_view textpos_final(const text_tree& t, std::string first, std::int64_t at) {
  const std::int64_t n = length(t), most = static_cast<std::int64_t>(textpos_draw_limit);
  textpos_view v = textpos_stretch(t, at > 0 && n > 0 ? textpos_from(n, {std::min(at, n)}) : 1,
                                   std::min(n, most));
  v.chosen = at;
  v.caption.push_back(std::move(first));
  std::string said = "the text after the last command";
  if (n > most && at > 0) {
    said += ": positions " + std::to_string(v.first) + " to " + std::to_string(v.first + most - 1) +
            " of " + std::to_string(n);
  } else if (n > most) {
    said += ": its first " + std::to_string(most) + " of " + std::to_string(n) + " characters";
  }
  v.caption.push_back(said);
  return v;
}

// The starting text `s`: whole, or textpos_draw_limit of its characters
// around position `at` as textpos_final takes them, with a line saying which.
inline textpos_view textpos_start(std::string s, std::int64_t at) {
  const auto n = static_cast<std::int64_t>(s.size()),
             most = static_cast<std::int64_t>(textpos_draw_limit);
  textpos_view v;
  v.chosen = at;
  if (n <= most) {
    v.text = std::move(s);
    return v;
  }
  v.first = at > 0 ? textpos_from(n, {std::min(at, n)}) : 1;
  v.to_end = v.first + most - 1 == n;
  // The first character's word and its place in it, from the spaces before it.
  const auto from = static_cast<std::size_t>(v.first - 1);
  const std::size_t space = from == 0 ? std::string::npos : s.rfind(' ', from - 1);
  v.word = 1 + static_cast<std::int64_t>(
                   std::count(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(from), ' '));
  v.inword = space == std::string::npos ? v.first : v.first - static_cast<std::int64_t>(space + 1);
  v.text = s.substr(from, static_cast<std::size_t>(most));
  v.caption.push_back("the starting text: positions " + std::to_string(v.first) + " to " +
                      std::to_string(v.first + most - 1) + " of " + std::to_string(n));
  return v;
}

// The view of the text `t` at query number `asked`, `cmd`, whose right
// answer `want` names position `right` and which the output answers `got`
// (fewer tokens where the output ends): the cells in question ringed, the
// fault and what is shown in the caption.
inline textpos_view textpos_fault(const text_tree& t, const textpos::command& cmd,
                                  std::int64_t asked, const std::vector<std::string>& want,
                                  const std::vector<std::string>& got, std::int64_t right) {
  assert(textpos::query(cmd.kind));
  const bool whole = got.size() == want.size();
  std::int64_t a = 0, b = 0, wrong = 0, begins = 0;
  switch (cmd.kind) {
    case textpos::op::locate:
      if (whole && textpos_number(got[0], a) && textpos_number(got[1], b)) {
        wrong = textpos_position(t, a, b);
      }
      break;
    case textpos::op::find:
      if (whole && textpos_number(got[0], a)) wrong = a >= 1 && a <= length(t) ? a : 0;
      // The query's word starts where its character x is x - 1 back.
      begins = right - cmd.x + 1;
      break;
    case textpos::op::insert:
    case textpos::op::erase:
      break;
  }
  const std::int64_t n = length(t);
  textpos_view v = textpos_stretch(t, textpos_from(n, {right, wrong, begins}),
                                   std::min(n, static_cast<std::int64_t>(textpos_draw_limit)));
  v.right = right;
  v.wrong = wrong;
  v.bad = true;
  auto joined = [](const std::vector<std::string>& tokens, auto show) {
    std::string s;
    for (const std::string& k : tokens) {
      if (!s.empty()) s += ' ';
      s += show(k);
    }
    return s;
  };
  const std::string said = joined(got, printable), answer = joined(want, [](auto&k) { return k; });
  const std::string query =
      "query " + std::to_string(asked) + " (" +
      internal::textpos_spelled(cmd.token, textpos::of(cmd.kind), cmd.k, cmd.x) + ")";
  if (whole) {
    v.caption.push_back(query + " is answered " + said + ", but the answer is " + answer);
  } else if (got.empty()) {
    v.caption.push_back("the output ends before the answer of " + query + ", " + answer);
  } else {
    v.caption.push_back("the output ends after " + said + ", inside the answer of " + query + ", " +
                        answer);
  }
  const auto last = v.first + static_cast<std::int64_t>(v.text.size()) - 1;
  v.caption.push_back(std::string("ringed: green the right answer's character") +
                      (wrong >= v.first && wrong <= last ? ", red the output's" : ""));
  if (v.first > 1 || !v.to_end) {
    v.caption.push_back("the text at the query: positions " + std::to_string(v.first) + " to " +
                        std::to_string(last) + " of " + std::to_string(n));
  }
  return v;
}

// Replays the well-formed input `input` and judges `answer` against it; the
// view to draw (the final text around `at`, where no query is answered
// otherwise), and whether every answer is right.
inline bool textpos_replay(const std::string& input, const std::string& answer, std::int64_t at,
                           textpos_view& v) {
  // Both read where they lie: a copy would be a growth no budget grants.
  held text(input), given(answer);
  std::istream in(&text);
  in.exceptions(std::ios_base::badbit);  // memory running out is no end of the input
  std::int32_t q = 0;
  std::string start;
  [[maybe_unused]] const bool read = textpos::read_text(in, q, start);
  assert(read);
  text_tree t = make_text(start, static_cast<std::size_t>(q), true);
  std::string().swap(start);
  common::scanner out{&given, true};
  // Enough of a token to show it; its length, which read_head gives, tells a
  // longer one from any right answer.
  constexpr std::size_t keep = shown_bytes + 1;
  std::string head;
  textpos::command cmd;
  std::int64_t asked = 0;
  for (std::int32_t i = 0; i < q; ++i) {
    [[maybe_unused]] const bool ok = textpos::read_command(in, cmd);
    assert(ok);
    std::vector<std::string> want;
    std::int64_t right = cmd.k;
    switch (cmd.kind) {
      case textpos::op::locate: {
        std::int64_t word = 0, inword = 0;
        textpos_locate(t, cmd.k, word, inword);
        want = {std::to_string(word), std::to_string(inword)};
        break;
      }
      case textpos::op::find: {
        // A well-formed query names a letter of its word.
        std::size_t from = 0, size = 0;
        [[maybe_unused]] const bool named = word_span(t, cmd.k, from, size);
        assert(named && cmd.x <= static_cast<std::int64_t>(size));
        right = static_cast<std::int64_t>(from) + cmd.x;
        want = {std::to_string(right)};
        break;
      }
      case textpos::op::insert:
        insert(t, cmd.k - 1, cmd.c);
        break;
      case textpos::op::erase:
        erase(t, cmd.k - 1);
        break;
    }
    assert(want.size() == static_cast<std::size_t>(textpos::of(cmd.kind).answer));
    if (!textpos::query(cmd.kind)) continue;
    ++asked;
    std::vector<std::string> got;
    bool same = true;
    for (const std::string& w : want) {
      const std::size_t size = common::read_head(out, head, keep);
      if (size == 0) break;
      same = same && size == w.size() && head == w;
      got.push_back(head);
    }
    if (same && got.size() == want.size()) continue;

    v = textpos_fault(t, cmd, asked, want, got, right);
    return false;
  }
  if (common::read_head(out, head, keep) != 0) {
    v = textpos_final(t,
                      asked == 0
                          ? "the input asks no query, but the output holds " + shown(head)
                          : "the output goes on past the answers of the " + std::to_string(asked) +
                                (asked == 1 ? " query: " : " queries: ") + shown(head) + " follows",
                      at);
    v.bad = true;
    return false;
  }
  v = textpos_final(t,
                    asked == 0
                        ? "no query to answer"
                        : std::string(asked == 1 ? "the answer is" : "every answer is") + " right",
                    at);
  return true;
}

}  // namespace internal

// What draw's help says of the drawing; an answer file may follow the input.
static_assert(textpos_draw_limit == 40, "the help below says 40 characters");
inline constexpr std::string_view textpos_draw_about =
    "  textpos: the text, each character's position, its position in its word\n"
    "    and the word numbers. Without OUTPUT the starting text, at most 40\n"
    "    characters; with --fit or --at a longer one's 40 around position N\n"
    "    (--at N) or its first 40. With OUTPUT, a textpos answer file compared\n"
    "    token by token with the right answers (the input must be well-formed):\n"
    "    the text at the first query OUTPUT answers otherwise or not at all, at\n"
    "    most 40 of its characters around the cells in question, the right\n"
    "    answer's ringed in green and the one OUTPUT names in red, the fault on\n"
    "    standard error; when every answer is right, the final text (its first\n"
    "    40 characters, or 40 around position N with --at N).\n";
inline constexpr bool textpos_draw_answer = true;

// Draws the textpos input `input`: its starting text, or with `answer` the
// text the answer's first fault is about, or the final text; a longer text
// in part, as `o` asks. Returns exit_ok; exit_negative when the answer is
// not right (the fault in `message`); exit_system with the line for
// standard error in `message` when the starting text is longer than the
// limit and `o` asks no part of it or, with an answer, the input is not
// well-formed.
inline int textpos_draw(const std::string& input, const std::string* answer, const draw_options& o,
                        picture& pic, std::string& message) {
  textpos_view v;
  bool right = true;
  if (answer) {
    if (const std::string why = textpos_valid(input); !why.empty()) {
      message = "contest-draw: the input is not well-formed: " + why;
      return exit_system;
    }
    right = internal::textpos_replay(input, *answer, o.at, v);
    if (!right) message = "contest-draw: " + v.caption.front();
  } else {
    internal::held bytes(input);
    std::istream in(&bytes);
    std::int32_t q = 0;
    std::string text;
    // An input that ends among the words starts with the words it has, as
    // the editors' does.
    textpos::read_text(in, q, text);
    if (text.size() > textpos_draw_limit && !o.fit && o.at == 0) {
      message = "contest-draw: the text has " + std::to_string(text.size()) +
                " characters, more than the " + std::to_string(textpos_draw_limit) +
                " contest-draw draws whole (--fit draws a part)";
      return exit_system;
    }
    v = internal::textpos_start(std::move(text), o.at);
  }
  if (!o.caption) v.caption.clear();
  pic = textpos_picture(v);
  return right ? exit_ok : exit_negative;
}

}  // namespace tools
