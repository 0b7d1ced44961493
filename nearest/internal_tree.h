// The coordinate tree's machinery, under the face of nearest/tree.h: the
// scores' packing, the 64-byte node with its sides by index, split, and the
// insert whose descent a guessed path guides (any guess giving the plain
// insert's result), with branches or masks for its sides.
// Status: tests/nearest_test.cpp (Tree.*, AnyGuessGivesThePlainInsert).
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "common/predict.h"
#include "nearest/tree.h"

namespace nearest::internal {

// A score is value + shift times 2^31, plus id: the shifts bring each value
// into 1..2^33 - 1 and an id below 2^31 takes the low bits, so 0 is below
// every pair.
inline constexpr score id_mask = (score{1} << 31) - 1;
static_assert(id_mask == score{std::numeric_limits<std::int32_t>::max()},
              "every id a point can have fits below the value");
static_assert(std::numeric_limits<score>::digits - 31 >= 33,
              "a shifted value of up to 2^33 - 1 fits above the id");

// The id below the value, for the order nearest/tree.h gives the pairs.
inline score pack(std::int64_t shifted, std::int32_t id) {
  assert(shifted >= 1 && shifted < std::int64_t{1} << 33);
  assert(id >= 0);
  return static_cast<score>(shifted) << 31 | static_cast<score>(id);
}

// 64 bytes, one cache line. Each side is an array indexed by `left` or
// `right`, so that a descent picks its side by index, without a branch. Each
// node keeps the maxima of its own point with each of its subtrees; a whole
// subtree's maxima are one max of the two. A change of one child then
// touches only that side, so a split never reads a child off its path.
inline constexpr int left = 0, right = 1;
struct alignas(64) node {
  std::int32_t key, prio;
  link child[2];
  score own_up, own_down;  // (x - y, id) and (x + y, id) of the node's point
  score up[2];             // own_up with the left, and with the right, subtree's
  score down[2];           // own_down with the left, and with the right, subtree's
};
static_assert(sizeof(node) == 64 && alignof(node) == 64, "a node is one cache line");

// Slot 0 of a pool holds no node, only a priority below every node's, so
// that a descent stops at an absent link by its priority alone.
inline constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();

inline score _up(const pool& p, link t) {
  return t == none ? nothing : std::max(p[t].up[left], p[t].up[right]);
}
inline score _down(const pool& p, link t) {
  return t == none ? nothing : std::max(p[t].down[left], p[t].down[right]);
}

inline link recalc(pool& p, link t) {
  if (t == none) return none;
  node& v = p[t];
  for (int side : {left, right}) {
    v.up[side] = std::max(v.own_up, _up(p, v.child[side]));
    v.down[side] = std::max(v.own_down, _down(p, v.child[side]));
  }
  return t;
}

// The links a descent passed, from the root down to the absent link where it
// left the tree, as far as common::deepest levels (common/predict.h): the
// guess of the next descent at the same key.
using trail = common::trail<link>;
using common::deepest;

// (keys below k, keys at or above k), appending the left part's nodes, from
// its root down, to *chain when given. One walk down the path: each node
// joins the part of its key, the left part's nodes chained through their
// right child, the right part's through their left; on the way down a
// chain's link points up, to the node above in the same part, and the walk
// back up each chain sets it and the maxima of the side it changed. Only
// nodes on the path are read: expected O(log n).
COMMON_INLINE inline std::pair<link, link> split(pool& p, link t, std::int32_t k,
                                                 trail* chain = nullptr) {
  link last[2] = {none, none};  // the lowest node so far of the left and of the right part
  while (t != none) {
    node& v = p[t];
    const int part = v.key >= k ? right : left;
    const int down = 1 - part;  // the side that leads on within the part
    const link next = v.child[down];
    v.child[down] = last[part];
    last[part] = t;
    if (part == left && chain != nullptr) add(*chain, t);
    t = next;
  }
  if (chain != nullptr) add(*chain, none);
  link top[2] = {none, none};
  for (int part : {left, right}) {
    const int down = 1 - part;
    score up = nothing, dn = nothing;  // the maxima of the chain below
    for (link at = last[part]; at != none;) {
      node& v = p[at];
      const link above = v.child[down];
      v.child[down] = top[part];
      v.up[down] = std::max(v.own_up, up);
      v.down[down] = std::max(v.own_down, dn);
      up = std::max(v.up[left], v.up[right]);
      dn = std::max(v.down[left], v.down[right]);
      top[part] = at;
      at = above;
    }
  }
  return {top[left], top[right]};
}

// insert, guided. Both offers depend only on which points the tree holds, not on its shape,
// so the descent that places n reads them on its way down: each node keeps
// the best of its own point and each side, and the path alone gives the
// answer without touching a sibling. Only the subtree n takes over is split,
// and its expected size is constant: expected O(log n) in all.
//
// guess is where the descent expects to pass (any links at all; a wrong one
// costs only time): it loads its next node from there and checks the link it
// read against it afterwards, so that a level need not wait for the one
// above; from the first miss on it follows the links it reads. taken, where
// given, receives the path it took: the nodes above n, n, then the nodes of
// n's left subtree along its right spine, where the next descent at the same
// key will go; recording it costs a store a level, so a caller whose next
// key differs gives none.
// masked: sides taken by masks, for a descent whose way is a coin toss;
// otherwise by branches, for one along a path just taken.
template <bool masked = true>
COMMON_INLINE inline offers insert(pool& p, link& t, link n, const trail& guess, trail* taken) {
  assert(n != none && n < p.size() && p[n].child[left] == none && p[n].child[right] == none);
  assert(&guess != taken);
  const std::int32_t y = p[n].key, prio = p[n].prio;
  const score up = p[n].own_up, down = p[n].own_down;
  offers o{nothing, nothing};
  link parent = none;
  std::size_t depth = 0;
  // One level at node `at`: its side's maxima take n's, the other side's add
  // to the offers; returns the child the descent goes to. Sides by masks, as
  // which way a descent goes is a coin toss.
  const auto visit = [&](link at) {
    node& v = p[at];
    if (taken != nullptr && depth < deepest) taken->at[depth] = at;
    ++depth;
    parent = at;
    if constexpr (!masked) {
      // On a path that repeats the last insert's, the branch predicts well,
      // and it lets the side's loads start before the key is read.
      if (v.key < y) {
        o.lower = std::max(o.lower, v.down[left]);
        v.up[right] = std::max(v.up[right], up);
        v.down[right] = std::max(v.down[right], down);
        return v.child[right];
      }
      o.upper = std::max(o.upper, v.up[right]);
      v.up[left] = std::max(v.up[left], up);
      v.down[left] = std::max(v.down[left], down);
      return v.child[left];
    } else {
      // All ones when v and its left subtree lie below y and n goes right,
      // from the sign of the difference rather than a comparison, which the
      // compiler would turn back into a branch.
      const auto below = static_cast<score>((std::int64_t{v.key} - y) >> 63);
      const auto side = static_cast<int>(below & 1);
      o.lower = std::max(o.lower, v.down[left] & below);
      o.upper = std::max(o.upper, v.up[right] & ~below);
      v.up[side] = std::max(v.up[side], up);
      v.down[side] = std::max(v.down[side], down);
      return v.child[side];
    }
  };
  const link at = common::descend(
      t, guess, [&](link a) { return p[a].prio >= prio; }, visit);
  if (taken != nullptr) {
    taken->size = std::min(depth, deepest);
    add(*taken, n);
  }
  const auto [l, r] = split(p, at, y, taken);
  o.lower = std::max(o.lower, _down(p, l));
  o.upper = std::max(o.upper, _up(p, r));
  p[n].child[left] = l;
  p[n].child[right] = r;
  recalc(p, n);
  (parent == none ? t : p[parent].child[p[parent].key < y ? right : left]) = n;
  return o;
}

}  // namespace nearest::internal

// The face's operations (nearest/tree.h states each one's contract).
namespace nearest {

// x - y lies in -2^32 + 1..2^32 - 1, x + y in -2^32..2^32 - 2.
inline score up_score(std::int32_t x, std::int32_t y, std::int32_t id) {
  return internal::pack(std::int64_t{x} - y + (std::int64_t{1} << 32), id);
}
inline score down_score(std::int32_t x, std::int32_t y, std::int32_t id) {
  return internal::pack(std::int64_t{x} + y + (std::int64_t{1} << 32) + 1, id);
}
inline std::int32_t id_of(score s) { return static_cast<std::int32_t>(s & internal::id_mask); }
inline std::int64_t gap(score a, score b) {
  return static_cast<std::int64_t>(a >> 31) - static_cast<std::int64_t>(b >> 31);
}

inline void reset(pool& p) {
  p.assign(1, internal::node{});
  p[none].prio = internal::lowest;
}

// x - y and x + y are exact in 64 bits.
inline link create(pool& p, std::int32_t x, std::int32_t y, std::int32_t id, std::int32_t prio) {
  using internal::lowest;
  assert(!p.empty() && p[none].prio == lowest && prio > lowest);
  const score up = up_score(x, y, id), down = down_score(x, y, id);
  p.push_back(internal::node{y, prio, {none, none}, up, down, {up, up}, {down, down}});
  return static_cast<link>(p.size() - 1);
}

// With no guess, every level waits for the one above.
inline offers insert(pool& p, link& t, link n) {
  return internal::insert(p, t, n, internal::trail{}, nullptr);
}

}  // namespace nearest
