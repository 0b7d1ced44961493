// The word-position editors' stream functions and what they read (about, the
// grammar being textpos/commands.h's): each query writes one line, and the run
// stops where the input ends or a token cannot be read. Status:
// tests/textpos_test.cpp (Programs.*: the two against each other),
// tests/oracle_test.cpp (each against the literal formulation).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <limits>

namespace textpos {

// What both programs do, for their --help (common/start.h).
inline constexpr const char* about =
    "Reads n and q, n words and q commands on standard input, the text being the\n"
    "words joined by spaces: ?1 k writes the word and the position in word of\n"
    "position k, ?2 w x the position of the x-th character of word w; + k c\n"
    "inserts c at k (_ a space), any other token then k deletes the character at k.\n";

// Positions are signed 32-bit, so the text never grows past this many
// characters; an edit or a word that would pass it ends the run as a
// truncated input does.
inline constexpr std::int32_t max_length = std::numeric_limits<std::int32_t>::max();

// Each reads n, q, n words (only when n > 0), then q commands of the grammar
// (textpos/commands.h). The return value is the exit status: 0, or 1 with one
// line on `err` when the text does not fit in memory or a read or write fails
// (the answers before it are written first).

// The character sequence tree: O(log n) expected per command.
int run_fast(std::istream& in, std::ostream& out, std::ostream& err);

// One plain string walked or copied per command: O(n) per command. Agrees with
// run_fast on every input except "?1" with k <= 0, where it writes "1 1".
int run_slow(std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace textpos
