// The answers a word-position editor owes an input, checked by their shape
// alone: one line per query, read from the input as the editors read it (up
// to where it stops being readable), as many plain decimals as its row of the
// grammar says, each within what any text of that input allows. Linear in
// the input. Status: tests/textpos_commands_test.cpp, the fuzz targets.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include "textpos/commands.h"
#include "tools/textpos/agree.h"

namespace fuzz {

// The decimal of `line` from `at` up to the next space or the end, exactly
// as to_string writes it (no "+", "-0" or leading zeros), `at` left after
// it; false when there is none.
inline bool decimal(std::string_view line, std::size_t& at, std::int64_t& v) {
  const std::size_t end = std::min(line.find(' ', at), line.size());
  const std::string_view token = line.substr(at, end - at);
  const auto [stop, ec] = std::from_chars(token.data(), token.data() + token.size(), v);
  if (ec != std::errc() || stop != token.data() + token.size() || std::to_string(v) != token) {
    return false;
  }
  at = end;
  return true;
}

// Why the numbers v of an answer to cmd lie outside what any text of an
// input of `most` bytes allows, or "" when they do not. `slow` is whether
// textpos-slow wrote them ("?1" with k <= 0 writes "1 1" there and "1 k" in
// textpos). The text never holds more characters than the input has bytes,
// so a word number is at most that plus one, and "?2" w x answers s + x + 1
// with -1 <= s <= the text's length.
inline std::string textpos_range(const textpos::command& cmd, const std::int64_t* v,
                                 std::int64_t most, bool slow) {
  switch (cmd.kind) {
    case textpos::op::locate:
      if (cmd.k <= 0) {
        if (v[0] != 1 || v[1] != (slow ? 1 : cmd.k)) return "(?1 k <= 0) is not the fixed one";
      } else if (v[0] < 1 || v[0] > most + 1 || v[1] < 1 || v[1] > cmd.k) {
        return "(?1) is out of range";
      }
      break;
    case textpos::op::find:
      if (v[0] < cmd.x || v[0] > cmd.x + most + 1) return "(?2) is out of range";
      break;
    case textpos::op::insert:
    case textpos::op::erase:
      return "answers an edit";
  }
  return "";
}

static_assert(std::all_of(std::begin(textpos::grammar), std::end(textpos::grammar),
                          [](const textpos::row& r) { return r.answer <= 2; }),
              "an answer holds at most two numbers");

// Why `out` is not the lines `input` asks for, or "" when it is: one a
// query, of as many numbers as its row of the grammar says, each in range.
inline std::string textpos_shape(const std::string& input, const std::string& out, bool slow) {
  const auto most = static_cast<std::int64_t>(input.size());
  std::istringstream lines(out);
  std::string line;
  std::size_t queries = 0;
  for (const textpos::command& cmd : tools::textpos_queries(input)) {
    const std::string which = "the answer to query " + std::to_string(++queries);
    if (!std::getline(lines, line) || lines.eof()) return which + " is missing or unended";
    const int count = textpos::of(cmd.kind).answer;
    std::int64_t v[2] = {0, 0};
    std::size_t at = 0;
    for (int i = 0; i < count; ++i) {
      const bool apart = i == 0 || (at < line.size() && line[at++] == ' ');  // one space between
      if (!apart || !decimal(line, at, v[i])) {
        return which + " (" + cmd.token + ") does not start with " + std::to_string(count) +
               " numbers";
      }
    }
    if (at != line.size()) return which + " (" + cmd.token + ") has more than its numbers";
    if (std::string why = textpos_range(cmd, v, most, slow); !why.empty()) return which + " " + why;
  }
  if (std::getline(lines, line)) return "a line after the last query's";
  return "";
}

}  // namespace fuzz
