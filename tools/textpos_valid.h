// The validator of textpos inputs: the counts, the words, then commands that
// each name an existing character of the text as edited so far. Quadratic in
// the input (a model string is edited); the generator's well-formed output
// passes it in the tests, and a table of faults shows each verdict.
#pragma once

#include <cctype>
#include <cstdint>
#include <sstream>
#include <string>

#include "textpos/commands.h"

namespace tools {
namespace textpos_detail {

// Where word w (1-based) starts and how long it is, in the model text; false
// when the text has fewer than w words.
inline bool word_span(const std::string& text, std::int64_t w, std::size_t& start,
                      std::size_t& length) {
  if (w < 1) return false;
  std::size_t i = 0;
  for (std::int64_t seen = 1; seen < w; ++seen) {
    const std::size_t space = text.find(' ', i);
    if (space == std::string::npos) return false;
    i = space + 1;
  }
  const std::size_t end = text.find(' ', i);
  start = i;
  length = (end == std::string::npos ? text.size() : end) - i;
  return true;
}

inline std::int64_t words_in(const std::string& text) {
  std::int64_t w = 1;
  for (char ch : text) w += ch == ' ' ? 1 : 0;
  return w;
}

}  // namespace textpos_detail

// Well-formed: n >= 0 and q >= 0 as 32-bit integers, n words, then q commands
// each naming an existing character (1 <= k <= the length for "?1" and a
// delete, <= the length + 1 for "+", an existing word and 1 <= x <= its length
// for "?2"), the character of "+" a token of its own, and nothing after.
inline std::string textpos_valid(const std::string& input) {
  using namespace textpos_detail;
  std::istringstream in(input);
  in.exceptions(std::ios_base::badbit);  // memory running out is no verdict
  std::int32_t n = 0, q = 0;
  if (!(in >> n)) return "n is missing or not a 32-bit integer";
  if (!(in >> q)) return "q is missing or not a 32-bit integer";
  if (n < 0) return "n is negative";
  if (q < 0) return "q is negative";
  std::string text, word;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (!(in >> word)) return "word " + std::to_string(i) + " is missing";
    text += (i > 1 ? " " : "") + word;
  }
  textpos::command cmd;
  for (std::int32_t i = 1; i <= q; ++i) {
    const std::string at = "command " + std::to_string(i);
    if (!textpos::read_command(in, cmd)) return at + " is missing or has an unreadable argument";
    const auto len = static_cast<std::int64_t>(text.size());
    const std::string where = " the text of " + std::to_string(len) + " characters";
    if (cmd.kind == textpos::op::locate || cmd.kind == textpos::op::erase) {
      if (cmd.k < 1 || cmd.k > len) {
        return at + " (" + cmd.token + " " + std::to_string(cmd.k) + "): position outside" + where;
      }
      if (cmd.kind == textpos::op::erase) text.erase(static_cast<std::size_t>(cmd.k - 1), 1);
    } else if (cmd.kind == textpos::op::insert) {
      if (cmd.k < 1 || cmd.k > len + 1) {
        return at + " (+ " + std::to_string(cmd.k) + "): position outside" + where;
      }
      const int next = in.peek();
      if (next != std::char_traits<char>::eof() && !std::isspace(next)) {
        return at + " (+ " + std::to_string(cmd.k) + "): the character is not a token of its own";
      }
      text.insert(static_cast<std::size_t>(cmd.k - 1), 1, cmd.c);
    } else {
      std::size_t start = 0, wlen = 0;
      const std::string query = " (?2 " + std::to_string(cmd.k) + " " + std::to_string(cmd.x) + ")";
      if (!word_span(text, cmd.k, start, wlen)) {
        return at + query + ": no word " + std::to_string(cmd.k) + " in a text of " +
               std::to_string(words_in(text)) + " words";
      }
      if (cmd.x < 1 || static_cast<std::size_t>(cmd.x) > wlen) {
        return at + query + ": word " + std::to_string(cmd.k) + " has " + std::to_string(wlen) +
               " characters";
      }
    }
  }
  if (in >> word) return "a token after the last command: '" + word + "'";
  return "";
}

}  // namespace tools
