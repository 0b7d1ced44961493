// The character sequence tree: a treap with implicit keys, one node per
// character, in which every subtree knows its size, its number of spaces and
// the index of its last space. Nodes live in one pool and link by 32-bit index,
// 0 being the absent link. Every operation walks one path from the root:
// expected O(log n) for random priorities, and no node is ever copied.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/priority.h"

namespace textpos {

using link = std::uint32_t;  // an index into the pool; 0 is the empty tree

// A node's character is kept beside it, in pool::chr, which keeps the node at
// 24 bytes: the text's memory is mostly these records.
struct node {
  link lchild = 0, rchild = 0;
  std::int32_t size = 0, prio = 0, spaces = 0, last_space = -1;
};

// Slot 0 stands for every absent child: size 0, no space, last_space -1.
// No operation ever writes it, so the rules below need no case for it.
// Slots of erased nodes form a chain through lchild, from `freed`, and are
// the first to be taken again.
struct pool {
  std::vector<node> nodes{node{}};
  std::string chr = std::string(1, '\0');  // chr[t]: the character of node t
  link freed = 0;
};

inline node& at(pool& p, link t) { return p.nodes[t]; }
inline const node& at(const pool& p, link t) { return p.nodes[t]; }
inline bool is_space(const pool& p, link t) { return p.chr[t] == ' '; }

// A descent reads the left child of every node it passes and then goes left
// or right: asking for both children at once makes each step one wait for
// memory instead of two when it goes right.
inline void ahead(const pool& p, link t) {
  __builtin_prefetch(&p.nodes[at(p, t).rchild]);
  __builtin_prefetch(&p.chr[t]);
}

// Makes t a one-node tree holding c, with priority prio.
inline link reset(pool& p, link t, char c, std::int32_t prio) {
  const bool space = c == ' ';
  p.nodes[t] = node{0, 0, 1, prio, space ? 1 : 0, space ? 0 : -1};
  p.chr[t] = c;
  return t;
}

// A new one-node tree holding c, with the priority the caller chose; it takes
// an erased node's slot when there is one.
inline link make(pool& p, char c, std::int32_t prio) {
  if (p.freed != 0) {
    const link t = p.freed;
    p.freed = at(p, t).lchild;
    return reset(p, t, c, prio);
  }
  p.nodes.emplace_back();
  p.chr += c;
  return reset(p, static_cast<link>(p.nodes.size() - 1), c, prio);
}

// A new one-node tree holding c, drawing its priority from the program's
// source: a reused slot is a new node and draws its own.
inline link make(pool& p, char c) { return make(p, c, common::randint(common::mt_rand)); }

// Recomputes the aggregates of t from its children's; a space to the right
// overrides this node, which overrides a space to the left.
inline link recalc(pool& p, link t) {
  if (t == 0) return t;
  node& n = at(p, t);
  const node &l = at(p, n.lchild), &r = at(p, n.rchild);
  const bool space = is_space(p, t);
  n.size = l.size + 1 + r.size;
  n.spaces = l.spaces + (space ? 1 : 0) + r.spaces;
  n.last_space = l.last_space;
  if (space) n.last_space = l.size;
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

// The tree of the characters already in p.chr, in that order: node t takes
// chr[t], the nodes created (and their priorities drawn) in text order. The tree is the one
// that merging each new node on the right would give, built along its right
// spine in O(n): a new node takes over, as its left subtree, the part of the
// spine whose priorities are not above its own (on equal priorities the new
// node becomes the parent, as in merge). Aggregates are made current as
// nodes leave the spine, whose last members wait until the end. draw() gives
// each new node's priority.
template <class source>
link build(pool& p, source draw) {
  std::vector<link> spine;
  link root = 0;
  for (std::size_t i = 1; i < p.chr.size(); ++i) {
    p.nodes.emplace_back();
    const auto t = static_cast<link>(i);
    reset(p, t, p.chr[i], draw());
    link below = 0;
    while (!spine.empty() && at(p, spine.back()).prio <= at(p, t).prio) {
      below = recalc(p, spine.back());
      spine.pop_back();
    }
    at(p, t).lchild = below;
    (spine.empty() ? root : at(p, spine.back()).rchild) = t;
    spine.push_back(t);
  }
  while (!spine.empty()) {
    recalc(p, spine.back());
    spine.pop_back();
  }
  return root;
}

// Puts the one-node tree u in front of the character at index k of t (k <= 0:
// at the front; k >= the size: at the end), in one descent: u settles below
// the last node whose priority is not under its own, and only the subtree it
// takes over is split. The same sequence as merging u between the two sides
// of split(t, k). The nodes passed on the way gain u, which their aggregates
// take in as the descent goes: a last space at or after k moves one on, and
// a space u becomes the last one when there was none at or after k.
inline void insert(pool& p, link& t, std::int32_t k, link u) {
  const bool space = is_space(p, u);
  k = std::clamp(k, 0, at(p, t).size);
  link* at_t = &t;
  while (*at_t != 0 && at(p, u).prio <= at(p, *at_t).prio) {
    node& n = at(p, *at_t);
    ++n.size;
    if (n.last_space >= k) {
      ++n.last_space;
    } else if (space) {
      n.last_space = k;
    }
    n.spaces += space ? 1 : 0;
    const std::int32_t c = at(p, n.lchild).size;
    if (k <= c) {
      at_t = &n.lchild;
    } else {
      k -= c + 1;
      at_t = &n.rchild;
    }
  }
  const auto [a, b] = split(p, *at_t, k);
  at(p, u).lchild = a;
  at(p, u).rchild = b;
  *at_t = recalc(p, u);
}

// Removes the character at index k of t, for 0 <= k < the size of t, its two
// subtrees merging into its place, and gives its slot to the next make.
inline void erase(pool& p, link& t, std::int32_t k) {
  ahead(p, t);
  const std::int32_t c = at(p, at(p, t).lchild).size;
  if (k < c) {
    erase(p, at(p, t).lchild, k);
  } else if (k > c) {
    erase(p, at(p, t).rchild, k - c - 1);
  } else {
    const link gone = t;
    t = merge(p, at(p, t).lchild, at(p, t).rchild);
    at(p, gone).lchild = p.freed;
    p.freed = gone;
    return;
  }
  recalc(p, t);
}

// What split(t, k) would give as the aggregates of its left side, read off
// one descent that changes nothing (they do not depend on the shape).
struct prefix {
  std::int32_t spaces = 0, last_space = -1;
};

inline prefix head(const pool& p, link t, std::int32_t k) {
  prefix h;
  std::int32_t base = 0;  // the characters left of t, all inside the prefix
  while (t != 0) {
    ahead(p, t);
    const node& n = at(p, t);
    const node& l = at(p, n.lchild);
    if (k <= l.size) {
      t = n.lchild;
      continue;
    }
    // All of l and t itself lie in the prefix; a later space overrides.
    h.spaces += l.spaces;
    if (l.last_space >= 0) h.last_space = base + l.last_space;
    if (is_space(p, t)) {
      ++h.spaces;
      h.last_space = base + l.size;
    }
    base += l.size + 1;
    k -= l.size + 1;
    t = n.rchild;
  }
  return h;
}

// A read-only walk down the path that a command will take, one level per
// step, so that the walks of several commands can wait for memory at the same
// time and leave their paths in the cache: by position, the path of head,
// split and insert at k; by spaces, that of search_space for k. The walk is
// over when t is 0.
struct walk {
  link t = 0;
  std::int32_t k = 0;
  bool by_spaces = false;
};

// Asks for both children of t and its character, which the next step reads.
inline void want(const pool& p, link t) {
  // A node may straddle two cache lines; ask for both.
  const char* n = reinterpret_cast<const char*>(&p.nodes[t]);
  __builtin_prefetch(n);
  __builtin_prefetch(n + sizeof(node) - 1);
}
inline void children(const pool& p, link t) {
  want(p, at(p, t).lchild);
  want(p, at(p, t).rchild);
  __builtin_prefetch(&p.chr[t]);
}

inline walk start(const pool& p, link t, std::int32_t k, bool by_spaces) {
  if (t != 0) children(p, t);
  return walk{t, k, by_spaces};
}

// Each step decides with what the step before asked for and asks for the
// children of where it goes, so a walk never waits unless memory is slower
// than a round of the other walks.
inline void step(const pool& p, walk& w) {
  const node& n = at(p, w.t);
  const node& l = at(p, n.lchild);
  if (w.by_spaces ? w.k <= l.spaces : w.k <= l.size) {
    w.t = n.lchild;
  } else if (w.by_spaces) {
    w.k -= l.spaces + (is_space(p, w.t) ? 1 : 0);
    w.t = w.k > 0 ? n.rchild : 0;
  } else {
    w.k -= l.size + 1;
    w.t = n.rchild;
  }
  if (w.t != 0) children(p, w.t);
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
    k -= c + (is_space(p, t) ? 1 : 0);
    base += at(p, n.lchild).size + 1;
    if (k == 0) return base - 1;  // this node is the wanted space
    t = n.rchild;
  }
}

}  // namespace textpos
