// The literal sweep of nearest (tests/reference/nearest_literal.cpp): nearest's
// candidates in its order (its tie rule, nearest/nearest.h), a node per point from
// the free store, a reader and a writer of its own: expected O(n log n), several times
// slower; a benchmark peer. Status: tests/oracle_test.cpp holds nearest's output
// to it byte for byte and nearest-slow's to its distances.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <limits>
#include <tuple>
#include <vector>

#include "nearest/points.h"

namespace reference {

// Below every (value, id) that a point gives: x - y and x + y lie within
// +-(2^32 + 1e9) even for a mirrored 32-bit x. It is only ever compared.
inline constexpr nearest::pll INF{std::numeric_limits<std::int64_t>::min(), -1};

// Lexicographic on (x, y, id): a strict total order, since ids are distinct.
inline bool point_less(const nearest::point& a, const nearest::point& b) {
  return std::tie(a.x, a.y, a.id) < std::tie(b.x, b.y, b.id);
}

// The count and the points as formatted extraction gives them, read here and
// not by nearest/points.h: a negative count is 0, the points are numbered
// from 0, and a coordinate not extracted stays 0.
std::vector<nearest::point> literal_points(std::istream& in);

// The stream function, as the programs have it; nothing goes to err.
int nearest_literal(std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace reference
