// The character sequence tree: a treap with implicit keys, one node per
// character, each keeping the sums (size, spaces, last space) of its left
// subtree, priorities in heap order; nodes in one pool, linked by 32-bit index.
// split, merge, insert, erase, head, search_space: one path, expected O(log n); build O(n).
// Status: tests/textpos_test.cpp (Tree, against a string model), tests/oracle_test.cpp.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/priority.h"

namespace textpos {

using link = std::uint32_t;  // an index into the pool; 0 is the empty tree

// What a stretch of text holds: its length, its spaces, the index of its last
// space (-1 without one).
struct sums {
  std::int32_t size = 0, spaces = 0, last_space = -1;
};

// A node keeps the sums of its left subtree only: a descent then decides at
// each level with the one node it stands on, and never reads the child it
// does not take. The sums of a whole tree travel beside its root (see tree).
// The node's character is kept beside it, in pool::chr, which keeps the node
// at 24 bytes: the text's memory is mostly these records.
struct node {
  link lchild = 0, rchild = 0;
  std::int32_t prio = 0;
  sums left;
};
static_assert(sizeof(node) == 24, "the text's memory is mostly nodes");

// A subtree and the sums of all its characters.
struct tree {
  link root = 0;
  sums all;
};

// Slot 0 stands for every absent child and is never written.
// Slots of erased nodes form a chain through lchild, from `freed`, and are
// the first to be taken again.
struct pool {
  std::vector<node> nodes{node{}};
  std::string chr = std::string(1, '\0');  // chr[t]: the character of node t
  link freed = 0;
};

inline node& at(pool& p, link t) {
  assert(t < p.nodes.size());
  return p.nodes[t];
}
inline const node& at(const pool& p, link t) {
  assert(t < p.nodes.size());
  return p.nodes[t];
}
inline bool is_space(const pool& p, link t) { return p.chr[t] == ' '; }

// The sums of a followed by b, of the one character of node t, and of what
// follows the first `front` characters of all (front is a prefix of all).
inline sums join(sums a, sums b) {
  return sums{a.size + b.size, a.spaces + b.spaces,
              b.last_space >= 0 ? a.size + b.last_space : a.last_space};
}
inline sums one(const pool& p, link t) { return is_space(p, t) ? sums{1, 1, 0} : sums{1, 0, -1}; }
inline sums rest(sums all, sums front) {
  assert(front.size <= all.size && front.spaces <= all.spaces);
  return sums{all.size - front.size, all.spaces - front.spaces,
              all.last_space >= front.size ? all.last_space - front.size : -1};
}

// Makes t a one-node tree holding c, with priority prio.
inline void reset(pool& p, link t, char c, std::int32_t prio) {
  p.nodes[t] = node{0, 0, prio, sums{}};
  p.chr[t] = c;
}

// A new one-node tree holding c, with the priority the caller chose; it takes
// an erased node's slot when there is one.
inline tree make(pool& p, char c, std::int32_t prio) {
  link t = 0;
  if (p.freed != 0) {
    t = p.freed;
    p.freed = at(p, t).lchild;
  } else {
    p.nodes.emplace_back();
    p.chr += c;
    t = static_cast<link>(p.nodes.size() - 1);
  }
  reset(p, t, c, prio);
  return tree{t, one(p, t)};
}

// A new one-node tree holding c, drawing its priority from the program's
// source: a reused slot is a new node and draws its own.
inline tree make(pool& p, char c) { return make(p, c, common::randint(common::mt_rand)); }

// (the first k characters of t, the rest); k <= 0 gives an empty left side
// and k >= the size of t an empty right side. Consumes t. Expected O(log n).
inline std::pair<tree, tree> split(pool& p, tree t, std::int32_t k) {
  if (t.root == 0) return {};
  node& n = at(p, t.root);
  const sums mine = join(n.left, one(p, t.root));  // n.left and the node itself
  if (k > n.left.size) {
    const auto [a, b] = split(p, tree{n.rchild, rest(t.all, mine)}, k - mine.size);
    at(p, t.root).rchild = a.root;
    return {tree{t.root, join(mine, a.all)}, b};
  }
  const auto [a, b] = split(p, tree{n.lchild, n.left}, k);
  node& m = at(p, t.root);
  m.lchild = b.root;
  m.left = b.all;
  return {a, tree{t.root, rest(t.all, a.all)}};
}

// The sequence of a followed by that of b. On equal priorities the root of b
// becomes the parent. Consumes a and b. Expected O(log n).
inline tree merge(pool& p, tree a, tree b) {
  if (a.root == 0) return b;
  if (b.root == 0) return a;
  const sums all = join(a.all, b.all);
  if (at(p, a.root).prio > at(p, b.root).prio) {
    const node& n = at(p, a.root);
    const tree r = merge(p, tree{n.rchild, rest(a.all, join(n.left, one(p, a.root)))}, b);
    at(p, a.root).rchild = r.root;
    return tree{a.root, all};
  }
  const tree l = merge(p, a, tree{at(p, b.root).lchild, at(p, b.root).left});
  at(p, b.root).lchild = l.root;
  at(p, b.root).left = l.all;
  return tree{b.root, all};
}

// The tree of the characters already in p.chr, in that order: node t takes
// chr[t], the nodes created (and their priorities drawn) in text order. The
// tree is the one that merging each new node on the right would give, built
// along its right spine in O(n): a new node takes over, as its left subtree,
// the part of the spine whose priorities are not above its own (on equal
// priorities the new node becomes the parent, as in merge). draw() gives each
// new node's priority.
template <class source>
tree build(pool& p, source draw) {
  assert(p.nodes.size() == 1 && p.freed == 0);  // no node made yet
  std::vector<link> spine;
  link root = 0;
  // Leaving the spine from its bottom, each node takes in the subtree of the
  // ones that left before it, which hangs on its right.
  const auto leave = [&](sums below) {
    const link s = spine.back();
    spine.pop_back();
    return join(join(at(p, s).left, one(p, s)), below);
  };
  for (std::size_t i = 1; i < p.chr.size(); ++i) {
    p.nodes.emplace_back();
    const auto t = static_cast<link>(i);
    reset(p, t, p.chr[i], draw());
    link below = 0;
    sums taken;
    while (!spine.empty() && at(p, spine.back()).prio <= at(p, t).prio) {
      below = spine.back();
      taken = leave(taken);
    }
    at(p, t).lchild = below;
    at(p, t).left = taken;
    (spine.empty() ? root : at(p, spine.back()).rchild) = t;
    spine.push_back(t);
  }
  sums all;
  while (!spine.empty()) all = leave(all);
  return tree{root, all};
}

// The sums s after a character enters in front of index k (0 <= k <= the
// size): a last space at or after k moves one on, and a space becomes the
// last one when there was none at or after k.
inline void grow(sums& s, std::int32_t k, bool space) {
  assert(0 <= k && k <= s.size);
  ++s.size;
  if (s.last_space >= k) {
    ++s.last_space;
  } else if (space) {
    s.last_space = k;
  }
  s.spaces += space ? 1 : 0;
}

// Puts the one-node tree u in front of the character at index k of t (k <= 0:
// at the front; k >= the size: at the end), in one descent: u settles below
// the last node whose priority is not under its own, and only the subtree it
// takes over is split. The same sequence as merging u between the two sides
// of split(t, k). The nodes passed going left gain u in their left sums.
// Expected O(log n).
inline void insert(pool& p, tree& t, std::int32_t k, tree u) {
  assert(u.root != 0 && u.all.size == 1 && at(p, u.root).lchild == 0 && at(p, u.root).rchild == 0);
  const bool space = is_space(p, u.root);
  k = std::clamp(k, 0, t.all.size);
  sums all = t.all;  // those of the subtree at *at_t
  grow(t.all, k, space);
  link* at_t = &t.root;
  while (*at_t != 0 && at(p, u.root).prio <= at(p, *at_t).prio) {
    node& n = at(p, *at_t);
    if (k <= n.left.size) {
      all = n.left;
      grow(n.left, k, space);
      at_t = &n.lchild;
    } else {
      const sums mine = join(n.left, one(p, *at_t));
      all = rest(all, mine);
      k -= mine.size;
      at_t = &n.rchild;
    }
  }
  const auto [a, b] = split(p, tree{*at_t, all}, k);
  node& m = at(p, u.root);
  m.lchild = a.root;
  m.left = a.all;
  m.rchild = b.root;
  *at_t = u.root;
}

// The sums s after the character at index k leaves; before holds those of
// the characters in front of it, whose last space becomes the last one when
// the character was it.
inline void shrink(sums& s, std::int32_t k, bool space, sums before) {
  assert(0 <= k && k < s.size);
  --s.size;
  s.spaces -= space ? 1 : 0;
  if (s.last_space > k) {
    --s.last_space;
  } else if (s.last_space == k) {
    s.last_space = before.last_space;
  }
}

// Removes the character at index k of the subtree at t, whose sums are all,
// for 0 <= k < its size; its two subtrees merge into its place and its slot
// goes to the next make. Returns the sums of the characters in front of it
// in the subtree, and sets space to whether it was a space.
inline sums remove(pool& p, link& t, std::int32_t k, sums all, bool& space) {
  assert(t != 0 && 0 <= k && k < all.size);
  node& n = at(p, t);
  if (k < n.left.size) {
    const sums before = remove(p, n.lchild, k, n.left, space);
    shrink(at(p, t).left, k, space, before);
    return before;
  }
  const sums mine = join(n.left, one(p, t));
  if (k > n.left.size) {
    return join(mine, remove(p, n.rchild, k - mine.size, rest(all, mine), space));
  }
  const link gone = t;
  const sums before = n.left;
  space = is_space(p, gone);
  t = merge(p, tree{n.lchild, n.left}, tree{n.rchild, rest(all, mine)}).root;
  at(p, gone).lchild = p.freed;
  p.freed = gone;
  return before;
}

// Removes the character at index k of t, for 0 <= k < the size of t.
// Expected O(log n).
inline void erase(pool& p, tree& t, std::int32_t k) {
  assert(0 <= k && k < t.all.size);
  bool space = false;
  const sums before = remove(p, t.root, k, t.all, space);
  shrink(t.all, k, space, before);
}

// What split(t, k) would give as the sums of its left side, read off one
// descent that changes nothing: expected O(log n).
inline sums head(const pool& p, const tree& t, std::int32_t k) {
  sums h;
  for (link at_t = t.root; at_t != 0;) {
    const node& n = at(p, at_t);
    if (k <= n.left.size) {
      at_t = n.lchild;
      continue;
    }
    // All of the left subtree and the node itself lie in the prefix.
    const sums mine = join(n.left, one(p, at_t));
    h = join(h, mine);
    k -= mine.size;
    at_t = n.rchild;
  }
  return h;
}

// The 0-based index of the k-th space of t (counted from 1), or -1 for k <= 0.
// With fewer than k spaces (the empty tree included) the answer is the size of
// t, one past its end, so that a query for a word after the last one lands
// beyond the text. Reads only; expected O(log n).
inline std::int32_t search_space(const pool& p, const tree& t, std::int32_t k) {
  if (k <= 0) return -1;
  if (k > t.all.spaces) return t.all.size;
  // Here 1 <= k <= the spaces of the subtree at at_t, so the wanted space
  // lies in it; base counts the characters left of it.
  std::int32_t base = 0;
  for (link at_t = t.root;;) {
    assert(at_t != 0 && k >= 1);
    const node& n = at(p, at_t);
    if (k < n.left.spaces) {
      at_t = n.lchild;
      continue;
    }
    if (k == n.left.spaces) return base + n.left.last_space;
    k -= n.left.spaces + (is_space(p, at_t) ? 1 : 0);
    base += n.left.size + 1;
    if (k == 0) return base - 1;  // this node is the wanted space
    at_t = n.rchild;
  }
}

}  // namespace textpos
