// The literal table of seqcount (tests/reference/seqcount_literal.cpp): the
// first token by formatted extraction, then every entry of an n x n table,
// O(n^2) for strings of up to 5099 characters (status 1 beyond). The
// benchmarks time it as a peer.
// Status: tests/oracle_test.cpp holds both counters' output to it.
#pragma once

#include <iosfwd>

namespace reference {

// The stream function, as the programs have it; err only for a string over
// 5099 characters.
int seqcount_literal(std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace reference
