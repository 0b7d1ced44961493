// The textpos grammar as one table, grammar (a row a command, the delete last,
// taking every token no row before it names), and the reader both editors follow,
// which it drives at compile time; reading stops at the first missing or
// unreadable value. Linear in the input. Status: tests/textpos_commands_test.cpp
// (every consumer on every row), tests/oracle_test.cpp (a reader of its own).
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "common/memory.h"
#include "common/scan.h"
#include "textpos/textpos.h"

namespace textpos {

// A command, its row's index in grammar. Every consumer dispatches on it with
// a switch that names each one and has no default, so that -Wswitch-enum
// makes a command left out a build error.
enum class op : std::uint8_t { locate, find, insert, erase };

// One command: the token that names it (the delete's is the one a judge
// writes), the names of the integer arguments after it, the name of the
// character that follows them ("" for none), and how many tokens its answer
// line holds (0 for an edit, which writes none).
struct row {
  op kind;
  std::string_view token;
  std::string_view numbers[2];
  std::string_view character;
  int answer;
};

inline constexpr row grammar[] = {
    {op::locate, "?1", {"k"}, "", 2},
    {op::find, "?2", {"w", "x"}, "", 1},
    {op::insert, "+", {"k"}, "c", 0},
    {op::erase, "-", {"k"}, "", 0},  // any token the rows above do not name
};
inline constexpr std::size_t commands = std::size(grammar);

// A command's row, how many numbers it takes, and whether it is a query (it
// writes an answer).
constexpr const row& of(op kind) { return grammar[static_cast<std::size_t>(kind)]; }
constexpr std::size_t arity(const row& r) { return r.numbers[1].empty() ? 1 : 2; }
constexpr bool query(op kind) { return of(kind).answer > 0; }

static_assert(
    [] {
      for (std::size_t i = 0; i < commands; ++i) {
        if (static_cast<std::size_t>(grammar[i].kind) != i || grammar[i].numbers[0].empty()) {
          return false;
        }
      }
      return grammar[commands - 1].kind == op::erase;
    }(),
    "a row's index is its op, each command takes a number, and the delete comes last");

struct command {
  op kind = op::erase;
  std::int32_t k = 0;  // the first number
  std::int32_t x = 0;  // the second, for a row that has one
  char c = 0;          // the character, "_" already made a space
  std::string token;   // the command token as read
};

// Reads n, q and the n words, appending the text to `text`, each separating
// space after the word it follows; false when a value is missing or
// unreadable, or when the text would grow past max_length. The text grows
// only after common::room finds that it fits, as a token does.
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

namespace internal {

// The arguments of row i into cmd. Its shape is known at compile time, so
// each row reads as if written out by hand.
template <std::size_t i, class source>
bool read_arguments(source& in, command& cmd) {
  constexpr row r = grammar[i];
  cmd.kind = r.kind;
  if (!common::get(in, cmd.k)) return false;
  if constexpr (arity(r) == 2) {
    if (!common::get(in, cmd.x)) return false;
  }
  if constexpr (!r.character.empty()) {
    if (!common::get(in, cmd.c)) return false;
    if (cmd.c == '_') cmd.c = ' ';
  }
  return true;
}

// The first row from i whose token is `token`, the last taking any. As views
// of known length the comparisons compile to a few byte compares rather
// than a call each.
template <std::size_t i, class source>
bool read_row(source& in, std::string_view token, command& cmd) {
  if constexpr (i + 1 == commands) {
    return read_arguments<i>(in, cmd);
  } else {
    if (token == grammar[i].token) return read_arguments<i>(in, cmd);
    return read_row<i + 1>(in, token, cmd);
  }
}

}  // namespace internal

// Reads the next command into cmd; false when the input ends first or an
// argument is not a signed 32-bit integer (or a character) as expected.
template <class source>
bool read_command(source& in, command& cmd) {
  if (!common::get(in, cmd.token)) return false;
  return internal::read_row<0>(in, cmd.token, cmd);
}

}  // namespace textpos
