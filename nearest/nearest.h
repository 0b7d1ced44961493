// The stream functions of the two nearest-neighbour programs: for every point
// of the input, another at the smallest Manhattan distance, exact for any 32-bit
// coordinates, by each one's tie rule (below); fast O(n log n), slow O(n^2).
// Status: tests/nearest_test.cpp (Programs.TieRulesAndExtremeCoordinates pins both
// tie rules; the agreement properties the distances).
#pragma once

#include <iosfwd>

namespace nearest {

// What both programs do, for their --help (common/start.h).
inline constexpr const char* about =
    "Reads a count n and n points x y on standard input and writes, for each point\n"
    "in input order, the position of another point at the smallest Manhattan\n"
    "distance, each followed by a space, then a newline.\n";

// Each reads a count n and n coordinate pairs from `in` and writes to `out`,
// for every point in input order, the 1-based input position of another point
// at the smallest Manhattan distance and a space (0 when there is none), then
// '\n'. The return value is the exit status: 0, or 1 with one line on `err`
// when the points cannot be held in the memory the process may use, or a read
// or write fails.

// Two sweeps with a coordinate tree: expected O(n log n).
//
// The tie rule, stated here once: of several equally near points it reports
// the first its sweeps offer. The points are swept sorted by (x, y, input
// position); each point is offered, in this order, the nearest of the swept
// points below it (smaller y), then of those at or above it, in the pass by
// x and then in the mirrored pass (reversed, x mirrored); a later offer
// replaces the match only when strictly nearer (`meet` in nearest.cpp);
// within one offer, of swept points at the same distance (equal x + y below,
// equal x - y above) the one with the larger position is offered (the
// aggregates' pack in internal_tree.h). So three points at one place give 3 1 2.
// The README, tests/reference/nearest_literal.cpp and the examples' answers
// follow it.
int run_fast(std::istream& in, std::ostream& out, std::ostream& err);

// Every ordered pair: O(n^2). Its tie rule: of several equally near points it
// reports the one with the smallest position (three points at one place
// give 2 1 1).
int run_slow(std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace nearest
