// The literal editor of textpos (tests/reference/textpos_literal.cpp): a node
// per character from the free store, every command splits and merges, every
// value read by formatted extraction; expected O(log n) a command, several
// times slower than textpos. The benchmarks time it as a peer.
// Status: tests/oracle_test.cpp holds both editors' output to it.
#pragma once

#include <iosfwd>

namespace reference {

// The stream function, as the programs have it: the answers of the commands
// read before the input ends or holds a value that cannot be extracted, and
// status 0. Nothing goes to err.
int textpos_literal(std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace reference
