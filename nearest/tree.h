// The coordinate tree of the sweep: a randomized search tree keyed by y whose
// insert also returns what the tree offers the new point, expected O(log n);
// nodes in one pool, linked by 32-bit index. Tested against brute force.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "common/prefetch.h"

namespace nearest {

using link = std::uint32_t;
inline constexpr link none = 0;

// A (value, id) pair of a point with 32-bit x and y, value x - y or x + y, as
// one unsigned word in the same order: value + shift times 2^31, plus id.
// The shifts bring each value into 1..2^33 - 1 and an id below 2^31 takes the
// low bits, so 0 is below every pair and stands for "no point".
using score = std::uint64_t;
inline constexpr score nothing = 0;
inline constexpr score id_mask = (score{1} << 31) - 1;
static_assert(id_mask == score{std::numeric_limits<std::int32_t>::max()},
              "every id a point can have fits below the value");
static_assert(std::numeric_limits<score>::digits - 31 >= 33,
              "a shifted value of up to 2^33 - 1 fits above the id");

inline score pack(std::int64_t shifted, std::int32_t id) {
  assert(shifted >= 1 && shifted < std::int64_t{1} << 33);
  assert(id >= 0);
  return static_cast<score>(shifted) << 31 | static_cast<score>(id);
}
// x - y lies in -2^32 + 1..2^32 - 1, x + y in -2^32..2^32 - 2.
inline score up_score(std::int32_t x, std::int32_t y, std::int32_t id) {
  return pack(std::int64_t{x} - y + (std::int64_t{1} << 32), id);
}
inline score down_score(std::int32_t x, std::int32_t y, std::int32_t id) {
  return pack(std::int64_t{x} + y + (std::int64_t{1} << 32) + 1, id);
}
inline std::int32_t id_of(score s) { return static_cast<std::int32_t>(s & id_mask); }
// a's value minus b's, both x - y or both x + y.
inline std::int64_t gap(score a, score b) {
  return static_cast<std::int64_t>(a >> 31) - static_cast<std::int64_t>(b >> 31);
}

// 64 bytes, one cache line.
struct alignas(64) node {
  std::int32_t key, prio;
  link lchild, rchild;
  score own_up, own_down;  // (x - y, id) and (x + y, id) of the node's point
  score up, down;          // their maxima over the subtree
  score rup, ldown;        // the node with its right, and with its left, subtree
};
static_assert(sizeof(node) == 64 && alignof(node) == 64, "a node is one cache line");

// The nodes of one tree, indexed by link. Slot 0 holds no node.
using pool = std::vector<node>;

// Empties the pool (keeping its capacity), releasing every node in it.
inline void reset(pool& p) { p.assign(1, node{}); }

inline score _up(const pool& p, link t) { return t == none ? nothing : p[t].up; }
inline score _down(const pool& p, link t) { return t == none ? nothing : p[t].down; }

inline link recalc(pool& p, link t) {
  if (t == none) return none;
  node& v = p[t];
  v.rup = std::max(v.own_up, _up(p, v.rchild));
  v.ldown = std::max(v.own_down, _down(p, v.lchild));
  v.up = std::max(v.rup, _up(p, v.lchild));
  v.down = std::max(v.ldown, _down(p, v.rchild));
  return t;
}

// (keys below k, keys at or above k).
inline std::pair<link, link> split(pool& p, link t, std::int32_t k) {
  if (t == none) return {none, none};
  if (p[t].key < k) {
    const auto [a, b] = split(p, p[t].rchild, k);
    p[t].rchild = a;
    recalc(p, t);
    return {t, b};
  }
  const auto [a, b] = split(p, p[t].lchild, k);
  p[t].lchild = b;
  recalc(p, t);
  return {a, t};
}

// A node for the point (x, y, id) with priority prio; x and y are the pass's
// 32-bit coordinates, x - y and x + y exact in 64 bits.
inline link create(pool& p, std::int32_t x, std::int32_t y, std::int32_t id, std::int32_t prio) {
  const score up = up_score(x, y, id), down = down_score(x, y, id);
  p.push_back(node{y, prio, none, none, up, down, up, down, up, down});
  return static_cast<link>(p.size() - 1);
}

// Brings into the cache the nodes a descent to each of the first count keys
// would visit (count <= width), so that the inserts which follow find their
// paths there. A descent is a chain of dependent loads, so the walks run side
// by side, one step of each in turn: their loads are in flight together
// instead of one after another. Reads only, but prefetches for writing, since
// an insert updates every node on its path; a hint, nothing more.
template <std::size_t width>
void touch(const pool& p, link t, const std::int32_t (&keys)[width], std::size_t count) {
  assert(count <= width);
  link at[width];
  for (std::size_t k = 0; k < count; ++k) at[k] = t;
  std::size_t steps = 0;
  for (bool busy = t != none; busy;) {
    busy = false;
    for (std::size_t k = 0; k < count; ++k) {
      if (at[k] == none) continue;
      const node& v = p[at[k]];
      at[k] = v.key < keys[k] ? v.rchild : v.lchild;
      common::prefetch_write(&p[at[k]]);
      busy = busy || at[k] != none;
      ++steps;
    }
  }
  // Loads that feed only hints may be dropped by the optimiser, with the loop
  // around them; a volatile store of the number of steps keeps them.
  [[maybe_unused]] volatile std::size_t taken = steps;
}

// What the tree offers a point at key y: the largest (x + y, id) among keys
// below y and the largest (x - y, id) among keys at or above it, `nothing`
// for an empty part.
struct offers {
  score lower, upper;
};

// Adds the fresh node n (from create, in no tree yet) to the tree t and
// returns what the tree held for n's key before. n goes below every node of a
// priority at least its own, before every node of an equal or larger key.
//
// Both offers depend only on which points the tree holds, not on its shape,
// so the descent that places n reads them on its way down: each node keeps
// the best of its own point and one side (`ldown`: itself and its left
// subtree; `rup`: itself and its right subtree), and the path alone gives the
// answer without touching a sibling. Only the subtree n takes over is split,
// and its expected size is constant: recursion runs only along its
// root-to-leaf path.
inline offers insert(pool& p, link& t, link n) {
  assert(n != none && n < p.size() && p[n].lchild == none && p[n].rchild == none);
  const std::int32_t y = p[n].key, prio = p[n].prio;
  const score up = p[n].own_up, down = p[n].own_down;
  offers o{nothing, nothing};
  link parent = none, at = t;
  while (at != none && p[at].prio >= prio) {
    node& v = p[at];
    v.up = std::max(v.up, up);
    v.down = std::max(v.down, down);
    parent = at;
    if (v.key < y) {  // v and its left subtree lie below y; n goes right
      o.lower = std::max(o.lower, v.ldown);
      v.rup = std::max(v.rup, up);
      at = v.rchild;
    } else {  // v and its right subtree lie at or above y; n goes left
      o.upper = std::max(o.upper, v.rup);
      v.ldown = std::max(v.ldown, down);
      at = v.lchild;
    }
  }
  const auto [l, r] = split(p, at, y);
  o.lower = std::max(o.lower, _down(p, l));
  o.upper = std::max(o.upper, _up(p, r));
  p[n].lchild = l;
  p[n].rchild = r;
  recalc(p, n);
  if (parent == none) {
    t = n;
  } else if (p[parent].key < y) {
    p[parent].rchild = n;
  } else {
    p[parent].lchild = n;
  }
  return o;
}

}  // namespace nearest
