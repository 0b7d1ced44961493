// The command grammar both editors read: a command token compared with "?1",
// "?2" and "+" in that order, anything else being a delete, then its
// arguments. Reading stops at the first missing or unreadable value, so no
// editor ever acts on a value it did not read.
#pragma once

#include <cstdint>
#include <istream>
#include <string>

#include "common/scan.h"

namespace textpos {

enum class op { locate, find, insert, erase };  // "?1", "?2", "+", any other token

struct command {
  op kind = op::erase;
  std::int32_t k = 0;  // the position of "?1", "+" and a delete; w of "?2"
  std::int32_t x = 0;  // x of "?2"
  char c = 0;          // the character "+" inserts, "_" already made a space
  std::string token;   // the command token as read
};

// The two sources the grammar is read from: formatted extraction from a
// stream, or the scanner that extracts the same values from a stream's buffer.
template <class T>
bool get(std::istream& in, T& v) {
  return static_cast<bool>(in >> v);
}
template <class T>
bool get(common::scanner& in, T& v) {
  return common::read(in, v);
}

// Reads the next command into cmd; false when the input ends first or an
// argument is not a signed 32-bit integer (or a character) as expected.
template <class source>
bool read_command(source& in, command& cmd) {
  if (!get(in, cmd.token)) return false;
  if (cmd.token == "?1") {
    cmd.kind = op::locate;
    return get(in, cmd.k);
  }
  if (cmd.token == "?2") {
    cmd.kind = op::find;
    return get(in, cmd.k) && get(in, cmd.x);
  }
  if (cmd.token == "+") {
    cmd.kind = op::insert;
    if (!get(in, cmd.k) || !get(in, cmd.c)) return false;
    if (cmd.c == '_') cmd.c = ' ';
    return true;
  }
  cmd.kind = op::erase;
  return get(in, cmd.k);
}

}  // namespace textpos
