// The character sequence tree: a treap with implicit keys, one node per
// character, in which every subtree knows its size, its number of spaces and
// the index of its last space. Nodes live in one pool and link by 32-bit index,
// 0 being the absent link. split, merge and search_space walk one path from the
// root: expected O(log n) for random priorities, and no node is ever copied.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "common/priority.h"

namespace textpos {

using link = std::uint32_t;  // an index into the pool; 0 is the empty tree

struct node {
  link lchild = 0, rchild = 0;
  std::int32_t size = 0, prio = 0, spaces = 0, last_space = -1;
  char chr = 0;
};

// Slot 0 stands for every absent child: size 0, no space, last_space -1.
// No operation ever writes it, so the rules below need no case for it.
struct pool {
  std::vector<node> nodes{node{}};
};

inline node& at(pool& p, link t) { return p.nodes[t]; }
inline const node& at(const pool& p, link t) { return p.nodes[t]; }

// A one-node tree holding c, with the priority the caller chose.
inline link make(pool& p, char c, std::int32_t prio) {
  const bool space = c == ' ';
  p.nodes.push_back(node{0, 0, 1, prio, space ? 1 : 0, space ? 0 : -1, c});
  return static_cast<link>(p.nodes.size() - 1);
}

// A one-node tree holding c, drawing its priority from the program's source.
inline link make(pool& p, char c) { return make(p, c, common::randint(common::mt_rand)); }

// Recomputes the aggregates of t from its children's; a space to the right
// overrides this node, which overrides a space to the left.
inline link recalc(pool& p, link t) {
  if (t == 0) return t;
  node& n = at(p, t);
  const node &l = at(p, n.lchild), &r = at(p, n.rchild);
  n.size = l.size + 1 + r.size;
  n.spaces = l.spaces + (n.chr == ' ' ? 1 : 0) + r.spaces;
  n.last_space = l.last_space;
  if (n.chr == ' ') n.last_space = l.size;
  if (r.last_space >= 0) n.last_space = l.size + 1 + r.last_space;
  return t;
}

// (the first k characters of t, the rest); k <= 0 gives an empty left side
// and k >= the size of t an empty right side. Consumes t.
inline std::pair<link, link> split(pool& p, link t, std::int32_t k) {
  if (t == 0) return {0, 0};
  const std::int32_t c = at(p, at(p, t).lchild).size;
  if (k > c) {
    const auto [a, b] = split(p, at(p, t).rchild, k - c - 1);
    at(p, t).rchild = a;
    return {recalc(p, t), b};
  }
  const auto [a, b] = split(p, at(p, t).lchild, k);
  at(p, t).lchild = b;
  return {a, recalc(p, t)};
}

// The sequence of a followed by that of b. On equal priorities the root of b
// becomes the parent. Consumes a and b.
inline link merge(pool& p, link a, link b) {
  if (a == 0) return b;
  if (b == 0) return a;
  if (at(p, a).prio > at(p, b).prio) {
    const link r = merge(p, at(p, a).rchild, b);
    at(p, a).rchild = r;
    return recalc(p, a);
  }
  const link l = merge(p, a, at(p, b).lchild);
  at(p, b).lchild = l;
  return recalc(p, b);
}

// The 0-based index of the k-th space of t (counted from 1), or -1 for k <= 0.
// With fewer than k spaces (the empty tree included) the answer is the size of
// t, one past its end, so that a query for a word after the last one lands
// beyond the text. Reads only.
inline std::int32_t search_space(const pool& p, link t, std::int32_t k) {
  if (k <= 0) return -1;
  if (k > at(p, t).spaces) return at(p, t).size;
  // Here 1 <= k <= the spaces of t, so the wanted space lies in t; base
  // counts the nodes skipped to the left of t on the way down.
  std::int32_t base = 0;
  for (;;) {
    std::int32_t c = at(p, at(p, t).lchild).spaces;
    while (k < c) {
      t = at(p, t).lchild;
      c = at(p, at(p, t).lchild).spaces;
    }
    const node& n = at(p, t);
    if (k == c) return base + at(p, n.lchild).last_space;
    k -= c + (n.chr == ' ' ? 1 : 0);
    base += at(p, n.lchild).size + 1;
    if (k == 0) return base - 1;  // this node is the wanted space
    t = n.rchild;
  }
}

}  // namespace textpos
