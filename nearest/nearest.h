// The stream functions of the two nearest-neighbour programs. Each reads a
// count n and n coordinate pairs from `in` and writes to `out`, for every
// point in input order, the 1-based input position of another point at the
// smallest Manhattan distance and a space (0 when there is none), then '\n'.
// Any 32-bit coordinates give exact answers. The return value is the exit
// status: 0, or 1 with one line on `err` when the points cannot be held in
// the memory the process may use, or a read or write fails.
#pragma once

#include <iosfwd>

namespace nearest {

// What both programs do, for their --help (common/start.h).
inline constexpr const char* about =
    "Reads a count n and n points x y on standard input and writes, for each point\n"
    "in input order, the position of another point at the smallest Manhattan\n"
    "distance, each followed by a space, then a newline.\n";

// Two sweeps with a coordinate tree: expected O(n log n). Of several equally
// near points it reports the first its sweeps offer.
int run_fast(std::istream& in, std::ostream& out, std::ostream& err);

// Every ordered pair: O(n^2). Of several equally near points it reports the
// one with the smallest position.
int run_slow(std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace nearest
