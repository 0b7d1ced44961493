// The literal editor of textpos (tests/reference/textpos_literal.cpp): a node
// per character from the free store, every command splits and merges, every
// value read by formatted extraction; expected O(log n) a command, several
// times slower than textpos. The tests hold both editors' output to it
// (tests/oracle_test.cpp); the benchmarks time it as a peer.
#pragma once

#include <iosfwd>

namespace reference {

// The stream function, as the programs have it: the answers of the commands
// read before the input ends or holds a value that cannot be extracted, and
// status 0. Nothing goes to err.
int textpos_literal(std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace reference
