// The stream functions of the two counters: one whitespace-delimited token from
// `in`, then on `out` the number of its subsequences that spell W(1), W(2), ...,
// modulo 998244353, and '\n'; the exit status returned. A string beyond memory, a
// failed read or a failed write is one line on `err` and status 1. Status:
// tests/seqcount_test.cpp (Counter.*: fast, slow, the plain row), tests/oracle_test.cpp.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace seqcount {

// What both programs do, for their --help (common/start.h).
inline constexpr const char* about =
    "Reads one token on standard input and writes how many choices of its\n"
    "positions spell one of the words a, aba, abacaba, ... (modulo 998244353).\n";

// Rolling-row count: O(n * top) time for the largest admissible length top <= n,
// O(n + top) memory.
int run_fast(std::istream& in, std::ostream& out, std::ostream& err);

// Every set of positions: O(2^n * n). Strings over 30 characters are refused
// with their length in one line on `err`, nothing on `out`, and status 1; a
// string of any length is read in O(1) memory.
int run_slow(std::istream& in, std::ostream& out, std::ostream& err);

// The instruction sets run_fast's counting loop is built for.
enum class isa { baseline, avx2 };

// Whether this build has the loop for `set` and this CPU runs it.
bool runs(isa set);

// The number run_fast writes for the token s, w being buildPattern(s.size()):
// through the loop for `set`, which must be one that runs, or without it
// through the widest that runs, chosen at the first call.
std::int64_t count(const std::string& s, const std::string& w, isa set);
std::int64_t count(const std::string& s, const std::string& w);

}  // namespace seqcount
