// The answers a word-position editor owes an input, checked by their shape
// alone: one line per query, read from the input as the editors read it (up
// to where it stops being readable), each number in its plain decimal form
// and within what any text of that input allows. Linear in the input.
#pragma once

#include <charconv>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "textpos/commands.h"
#include "tools/textpos/agree.h"

namespace fuzz {

// The next space-separated decimal of `line` from `at`, exactly as to_string
// writes it (no "+", "-0" or leading zeros); false when there is none.
inline bool decimal(std::string_view line, std::size_t& at, std::int64_t& v) {
  const std::size_t end = std::min(line.find(' ', at), line.size());
  const std::string_view token = line.substr(at, end - at);
  const auto [stop, ec] = std::from_chars(token.data(), token.data() + token.size(), v);
  if (ec != std::errc() || stop != token.data() + token.size() || std::to_string(v) != token) {
    return false;
  }
  at = end == line.size() ? end : end + 1;
  return true;
}

// Why `out` is not the lines `input` asks for, or "" when it is. `slow` is
// whether textpos-slow wrote it ("?1" with k <= 0 writes "1 1" there and
// "1 k" in textpos). The text never holds more characters than the input has
// bytes, so a word number is at most that plus one, and "?2" w x answers
// s + x + 1 with -1 <= s <= the text's length.
inline std::string textpos_shape(const std::string& input, const std::string& out, bool slow) {
  const auto most = static_cast<std::int64_t>(input.size());
  std::istringstream lines(out);
  std::string line;
  std::size_t queries = 0;
  for (const textpos::command& cmd : tools::textpos_queries(input)) {
    const std::string which = "the answer to query " + std::to_string(++queries);
    if (!std::getline(lines, line) || lines.eof()) return which + " is missing or unended";
    std::size_t at = 0;
    std::int64_t a = 0, b = 0;
    if (!decimal(line, at, a)) return which + " does not start with a number";
    if (cmd.kind == textpos::op::find) {
      if (at != line.size()) return which + " (?2) is not one number";
      if (a < cmd.x || a > cmd.x + most + 1) return which + " (?2) is out of range";
      continue;
    }
    if (!decimal(line, at, b) || at != line.size()) return which + " (?1) is not two numbers";
    if (cmd.k <= 0) {
      if (a != 1 || b != (slow ? 1 : cmd.k)) return which + " (?1 k <= 0) is not the fixed one";
    } else if (a < 1 || a > most + 1 || b < 1 || b > cmd.k) {
      return which + " (?1) is out of range";
    }
  }
  if (std::getline(lines, line)) return "a line after the last query's";
  return "";
}

}  // namespace fuzz
