// The character sequence tree: a treap with implicit keys, a node a character,
// nodes in one pool linked by 32-bit index, each keeping the sums of its left
// subtree. Each operation below takes one path, expected O(log n); build O(n).
// The machinery is in internal_tree.h.
// Status: tests/textpos_test.cpp (Tree, against a string model), tests/oracle_test.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

namespace textpos {

using link = std::uint32_t;  // a node's index in its pool; 0 is the empty tree

// What a stretch of text holds: its length, its spaces, the index of its
// last space (-1 without one).
struct sums {
  std::int32_t size = 0, spaces = 0, last_space = -1;
};

// A subtree and the sums of all its characters.
struct tree {
  link root = 0;
  sums all;
};

// The nodes of a text, by link; an erased node's slot is the next one made.
namespace internal {
struct pool;
}
using pool = internal::pool;

// Room for `nodes` nodes in all, taken at once so that the pool is never
// copied; false, taking none, when they do not fit the memory the process
// may use (common/memory.h).
inline bool reserve(pool& p, std::size_t nodes);
// A new one-node tree holding c, its priority prio (common/priority.h's
// range) or drawn from common::mt_rand.
inline tree make(pool& p, char c, std::int32_t prio);
inline tree make(pool& p, char c);
// (the first k characters of t, the rest): k <= 0 gives an empty left side,
// k >= the size of t an empty right side. Consumes t.
inline std::pair<tree, tree> split(pool& p, tree t, std::int32_t k);
// The sequence of a, then b's; on equal priorities b's root becomes the
// parent. Consumes a and b.
inline tree merge(pool& p, tree a, tree b);
// The tree of text in a pool with no node yet, node t holding text[t - 1],
// draw() giving each node's priority in text order: the tree that merging
// each node on the right would give.
template <class source>
tree build(pool& p, std::string_view text, source draw);
// Puts the one-node tree u in front of index k of t (k <= 0: at the front;
// k >= the size: at the end), as merging u between split(t, k)'s sides does.
inline void insert(pool& p, tree& t, std::int32_t k, tree u);
// Removes the character at index k of t (0 <= k < the size); its slot goes
// to the next make.
inline void erase(pool& p, tree& t, std::int32_t k);
// The sums of split(t, k)'s left side, read off one descent.
inline sums head(const pool& p, const tree& t, std::int32_t k);
// The index of the k-th space of t (from 1): -1 for k <= 0, the size of t
// when it has fewer than k spaces.
inline std::int32_t search_space(const pool& p, const tree& t, std::int32_t k);
// The character at index k of t (0 <= k < the size): its node, whether it
// is a space, and the sums of the characters in front of it.
struct place {
  link at = 0;
  bool space = false;
  sums front;
};
inline place find(const pool& p, const tree& t, std::int32_t k);
// The same of the k-th space of t (1 <= k <= its spaces).
inline place find_space(const pool& p, const tree& t, std::int32_t k);

}  // namespace textpos

// The definitions, and the machinery under them.
#include "textpos/internal_tree.h"
