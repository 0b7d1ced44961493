// The coordinate tree: a randomized search tree keyed by y (a max-heap on
// random priorities) whose nodes carry the largest (x - y, id) and (x + y, id)
// of their subtree. Nodes live in one pool and link by 32-bit index; link 0 is
// the empty tree. split, merge and insert take expected O(log n) time and
// recurse only along root-to-leaf paths.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "nearest/points.h"

namespace nearest {

using link = std::uint32_t;
inline constexpr link none = 0;

struct node {
  std::int32_t key, prio;
  link lchild, rchild;
  pll own_up, own_down;  // (x - y, id) and (x + y, id) of the node's point
  pll up, down;          // their maxima over the subtree
};

// The nodes of one tree, indexed by link. Slot 0 holds no node.
using pool = std::vector<node>;

// Empties the pool (keeping its capacity), releasing every node in it.
inline void reset(pool& p) { p.assign(1, node{}); }

inline pll _up(const pool& p, link t) { return t == none ? INF : p[t].up; }
inline pll _down(const pool& p, link t) { return t == none ? INF : p[t].down; }

inline link recalc(pool& p, link t) {
  if (t == none) return none;
  node& v = p[t];
  v.up = std::max(v.own_up, std::max(_up(p, v.lchild), _up(p, v.rchild)));
  v.down = std::max(v.own_down, std::max(_down(p, v.lchild), _down(p, v.rchild)));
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

// Every key of a at most every key of b; on equal priorities b's root is on top.
inline link merge(pool& p, link a, link b) {
  if (a == none) return b;
  if (b == none) return a;
  if (p[a].prio > p[b].prio) {
    const link r = merge(p, p[a].rchild, b);
    p[a].rchild = r;
    recalc(p, a);
    return a;
  }
  const link l = merge(p, a, p[b].lchild);
  p[b].lchild = l;
  recalc(p, b);
  return b;
}

// Places a fresh node before every node of an equal or larger key.
inline void insert(pool& p, link& t, link n) {
  const auto [l, r] = split(p, t, p[n].key);
  t = merge(p, merge(p, l, n), r);
}

// A node for the point (x, y, id) with priority prio. x is 64-bit so that a
// mirrored 32-bit x fits; x - y and x + y are exact.
inline link create(pool& p, std::int64_t x, std::int32_t y, std::int32_t id, std::int32_t prio) {
  const pll up{x - y, id}, down{x + y, id};
  p.push_back(node{y, prio, none, none, up, down, up, down});
  return static_cast<link>(p.size() - 1);
}

}  // namespace nearest
