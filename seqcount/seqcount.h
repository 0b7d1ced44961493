// The stream functions of the two counters. Each reads one whitespace-
// delimited token from `in` and writes the number of its subsequences that
// spell W(1), W(2), ..., modulo 998244353, and '\n' to `out`; the return
// value is the process's exit status. A string that does not fit in memory,
// a failed read or a failed write is one line on `err` and status 1.
#pragma once

#include <iosfwd>

namespace seqcount {

// Rolling-row count: O(n * top) time for the largest admissible length top <= n,
// O(n + top) memory.
int run_fast(std::istream& in, std::ostream& out, std::ostream& err);

// Every set of positions: O(2^n * n). Strings over 30 characters are refused
// with their length in one line on `err`, nothing on `out`, and status 1; a
// string of any length is read in O(1) memory.
int run_slow(std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace seqcount
