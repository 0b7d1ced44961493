// The input both editors read: the text, then commands, each a token compared
// with "?1", "?2" and "+" in that order, anything else being a delete, then
// its arguments. Reading stops at the first missing or unreadable value, so
// no editor ever acts on a value it did not read. Linear in the input; the
// text and the tokens grow only after common::room finds that they fit.
// Status: tests/oracle_test.cpp (both editors against a reader of its own).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/memory.h"
#include "common/scan.h"
#include "textpos/textpos.h"

namespace textpos {

enum class op { locate, find, insert, erase };  // "?1", "?2", "+", any other token

struct command {
  op kind = op::erase;
  std::int32_t k = 0;  // the position of "?1", "+" and a delete; w of "?2"
  std::int32_t x = 0;  // x of "?2"
  char c = 0;          // the character "+" inserts, "_" already made a space
  std::string token;   // the command token as read
};

// Reads n, q and the n words, appending the text to `text`, each separating
// space after the word it follows; false when a value is missing or
// unreadable, or when the text would grow past max_length.
template <class source>
bool read_text(source& in, std::int32_t& q, std::string& text) {
  std::int32_t n = 0;
  if (!common::get(in, n) || !common::get(in, q)) return false;
  std::string word;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (!common::get(in, word)) return false;
    if (i < n) word += ' ';
    if (word.size() > static_cast<std::size_t>(max_length) - text.size()) return false;
    common::room(text, text.size() + word.size());
    text += word;
  }
  return true;
}

// Reads the next command into cmd; false when the input ends first or an
// argument is not a signed 32-bit integer (or a character) as expected.
template <class source>
bool read_command(source& in, command& cmd) {
  if (!common::get(in, cmd.token)) return false;
  // As views the comparisons are of known lengths, which compile to a few
  // byte compares rather than a call for each.
  const std::string_view token = cmd.token;
  if (token == "?1") {
    cmd.kind = op::locate;
    return common::get(in, cmd.k);
  }
  if (token == "?2") {
    cmd.kind = op::find;
    return common::get(in, cmd.k) && common::get(in, cmd.x);
  }
  if (token == "+") {
    cmd.kind = op::insert;
    if (!common::get(in, cmd.k) || !common::get(in, cmd.c)) return false;
    if (cmd.c == '_') cmd.c = ' ';
    return true;
  }
  cmd.kind = op::erase;
  return common::get(in, cmd.k);
}

}  // namespace textpos
