// The coordinate tree of the sweep: a treap keyed by y, equal keys newest
// first, each node keeping the maxima of its point with each of its subtrees;
// nodes in one pool, linked by 32-bit index. insert also returns what the tree
// offers the new point: expected O(log n). The machinery is in internal_tree.h.
// Status: tests/nearest_test.cpp (Tree, against brute force, any guess), tests/oracle_test.cpp.
#pragma once

#include <cstdint>
#include <vector>

namespace nearest {

using link = std::uint32_t;
inline constexpr link none = 0;

// A (value, id) pair of a point, value x - y or x + y, as one unsigned word
// in the pair's order, of equal values the larger id the larger (one part of
// the tie rule, nearest/nearest.h); nothing, below every pair, is no point.
using score = std::uint64_t;
inline constexpr score nothing = 0;
// The pairs (x - y, id) and (x + y, id) of a point with 32-bit x and y.
inline score up_score(std::int32_t x, std::int32_t y, std::int32_t id);
inline score down_score(std::int32_t x, std::int32_t y, std::int32_t id);
// A pair's id; a's value minus b's, both x - y or both x + y.
inline std::int32_t id_of(score s);
inline std::int64_t gap(score a, score b);

// The nodes of one tree, indexed by link.
namespace internal {
struct node;
}
using pool = std::vector<internal::node>;

// Empties the pool (keeping its capacity), releasing every node in it.
inline void reset(pool& p);
// A node for the point (x, y, id), the pass's 32-bit coordinates, with
// priority prio above INT32_MIN.
inline link create(pool& p, std::int32_t x, std::int32_t y, std::int32_t id, std::int32_t prio);

// What the tree offers a point at key y: the largest (x + y, id) among keys
// below y and the largest (x - y, id) among keys at or above it, `nothing`
// for an empty part.
struct offers {
  score lower, upper;
};

// Adds the fresh node n (from create, in no tree yet) to the tree t and
// returns what the tree held for n's key before. n goes below every node of
// a priority at least its own, before every node of an equal or larger key.
inline offers insert(pool& p, link& t, link n);

}  // namespace nearest

// The definitions, and the machinery under them.
#include "nearest/internal_tree.h"
