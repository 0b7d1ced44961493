// The character sequence tree's machinery, under the records and the face
// of textpos/tree.h: the 24-byte node, the pool, the sums' arithmetic, and
// each operation, those that descend guided by a recorded path (any guess
// giving the plain descent's result) with the unguided face over them.
// Status: tests/textpos_test.cpp (Tree.*, AnyGuessGivesTheUnguidedDescent).
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "common/memory.h"
#include "common/predict.h"
#include "common/priority.h"
#include "textpos/tree.h"

namespace textpos::internal {

// A descent's recorded path (common/predict.h), the guess of a guided
// descent: guess.at[d], for d < guess.size, is where the caller expects the
// descent at depth d (guess.at[0] the root), as a walk of the tree recorded
// it; a guess that is right lets the next level's load start before this
// level's is read, and any guess gives the same result.
using trail = common::trail<link>;
// The guess of a descent that has none.
inline constexpr trail unguided{};

// A node keeps the sums of its left subtree only: a descent then decides at
// each level with the one node it stands on, and never reads the child it
// does not take. The sums of a whole tree travel beside its root (see tree).
// Of its character a node keeps only whether it is a space, all that any
// answer asks of it, in the low bit of the priority word (a priority fits 31
// bits): a descent reads one line a level, and the node stays at 24 bytes,
// the text's memory being mostly these records.
struct node {
  link lchild = 0, rchild = 0;
  std::int32_t mark = 0;  // 2 * priority + (1 for a space)
  sums left;
};
static_assert(sizeof(node) == 24, "the text's memory is mostly nodes");
static_assert(2 * std::int64_t{common::prio_min} >= INT32_MIN &&
                  2 * std::int64_t{common::prio_max} + 1 <= INT32_MAX,
              "a priority and the space bit share one word");

inline std::int32_t prio(const node& n) { return n.mark >> 1; }

// A node that an erase passed going left, and the index where its subtree
// starts in the whole text: its left sums lose the character at the end.
struct passed {
  link t = 0;
  std::int32_t offset = 0;
};

// Slot 0 stands for every absent child and is never written.
// Slots of erased nodes form a chain through lchild, from `freed`, and are
// the first to be taken again. lefts is an erase's scratch, kept so that its
// room is taken once.
struct pool {
  std::vector<node> nodes{node{}};
  link freed = 0;
  std::vector<passed> lefts;
};

inline node& at(pool& p, link t) {
  assert(t < p.nodes.size());
  return p.nodes[t];
}
inline const node& at(const pool& p, link t) {
  assert(t < p.nodes.size());
  return p.nodes[t];
}
inline bool is_space(const pool& p, link t) { return (at(p, t).mark & 1) != 0; }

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

// Makes t a one-node tree holding c, with priority prio (a priority of
// common/priority.h's range).
inline void reset(pool& p, link t, char c, std::int32_t prio) {
  assert(common::prio_min <= prio && prio <= common::prio_max);
  p.nodes[t] = node{0, 0, 2 * prio + (c == ' ' ? 1 : 0), sums{}};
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

// The sums s after the character at index k leaves, for 0 <= k < the size;
// before_last is the last space in front of it (-1 without one), which
// becomes the last one when the character was it.
inline void shrink(sums& s, std::int32_t k, bool space, std::int32_t before_last) {
  assert(0 <= k && k < s.size);
  --s.size;
  s.spaces -= space ? 1 : 0;
  if (s.last_space > k) {
    --s.last_space;
  } else if (s.last_space == k) {
    s.last_space = before_last;
  }
}

}  // namespace textpos::internal

// The face's plain operations (textpos/tree.h states each one's contract).
namespace textpos {

inline bool reserve(pool& p, std::size_t nodes) {
  if (!common::fits(nodes, sizeof(internal::node))) return false;
  p.nodes.reserve(nodes);
  return true;
}

// An erased node's slot first, else a new one at the end.
inline tree make(pool& p, char c, std::int32_t prio) {
  using namespace internal;
  link t = 0;
  if (p.freed != 0) {
    t = p.freed;
    p.freed = at(p, t).lchild;
  } else {
    p.nodes.emplace_back();
    t = static_cast<link>(p.nodes.size() - 1);
  }
  reset(p, t, c, prio);
  return tree{t, one(p, t)};
}

// A reused slot is a new node and draws its own priority.
inline tree make(pool& p, char c) { return make(p, c, common::randint(common::mt_rand)); }

// Down one path, each node joining the side of its character: expected
// O(log n).
inline std::pair<tree, tree> split(pool& p, tree t, std::int32_t k) {
  using namespace internal;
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

// One descent along the right spine of a and the left spine of b: expected
// O(log n).
inline tree merge(pool& p, tree a, tree b) {
  using namespace internal;
  const sums all = join(a.all, b.all);
  link root = 0;
  link* slot = &root;  // where the merge of what is left of a and b goes
  while (a.root != 0 && b.root != 0) {
    *slot = prio(at(p, a.root)) > prio(at(p, b.root)) ? a.root : b.root;
    node& n = at(p, *slot);
    if (*slot == a.root) {
      slot = &n.rchild;
      a = tree{n.rchild, rest(a.all, join(n.left, one(p, a.root)))};
    } else {
      slot = &n.lchild;
      const sums l = n.left;
      n.left = join(a.all, l);
      b = tree{n.lchild, l};
    }
  }
  *slot = a.root != 0 ? a.root : b.root;
  return tree{root, all};
}

// Built along the right spine in O(n), the nodes created (and their
// priorities drawn) in text order: a new node takes over, as its left
// subtree, the part of the spine whose priorities are not above its own (on
// equal priorities the new node becomes the parent, as in merge).
template <class source>
tree build(pool& p, std::string_view text, source draw) {
  using namespace internal;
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
  for (const char c : text) {
    p.nodes.emplace_back();
    const auto t = static_cast<link>(p.nodes.size() - 1);
    reset(p, t, c, draw());
    link below = 0;
    sums taken;
    while (!spine.empty() && prio(at(p, spine.back())) <= prio(at(p, t))) {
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

}  // namespace textpos

// The descents, each guided by a recorded path; the face's are unguided.
namespace textpos::internal {

// insert in one descent: u settles below the last node whose priority is not
// under its own, and only the subtree it takes over is split. The nodes
// passed going left gain u in their left sums. Expected O(log n).
COMMON_INLINE inline void insert(pool& p, tree& t, std::int32_t k, tree u, const trail& guess) {
  assert(u.root != 0 && u.all.size == 1 && at(p, u.root).lchild == 0 && at(p, u.root).rchild == 0);
  const bool space = is_space(p, u.root);
  const std::int32_t rank = prio(at(p, u.root));
  k = std::clamp(k, 0, t.all.size);
  sums all = t.all;  // those of the subtree at *at_t
  grow(t.all, k, space);
  link* at_t = &t.root;
  common::descend(
      t.root, guess, [&](link a) { return a != 0 && rank <= prio(at(p, a)); },
      [&](link a) {
        node& n = at(p, a);
        if (k <= n.left.size) {
          all = n.left;
          grow(n.left, k, space);
          at_t = &n.lchild;
          return n.lchild;
        }
        const sums mine = join(n.left, one(p, a));
        all = rest(all, mine);
        k -= mine.size;
        at_t = &n.rchild;
        return n.rchild;
      });
  const auto [a, b] = split(p, tree{*at_t, all}, k);
  node& m = at(p, u.root);
  m.lchild = a.root;
  m.left = a.all;
  m.rchild = b.root;
  *at_t = u.root;
}

// erase: one descent to the character, noting the nodes passed going left,
// whose left sums lose it once it is known whether it was a space; then its
// two subtrees merge into its place. Expected O(log n). Flattened: at GCC's
// -O2, which judges use, its descent's step would be a call a level, the
// guess's gain lost to it.
[[gnu::flatten]] inline void erase(pool& p, tree& t, std::int32_t k, const trail& guess) {
  assert(0 <= k && k < t.all.size);
  p.lefts.clear();
  sums front;          // the characters in front of the subtree at *at_t
  sums all = t.all;    // those of the subtree at *at_t
  std::int32_t j = k;  // the index in that subtree
  link* at_t = &t.root;
  const link gone = common::descend(
      t.root, guess, [&](link a) { return j != at(p, a).left.size; },
      [&](link a) COMMON_INLINE {
        node& n = at(p, a);
        if (j < n.left.size) {
          p.lefts.push_back(passed{a, front.size});
          all = n.left;
          at_t = &n.lchild;
          return n.lchild;
        }
        const sums mine = join(n.left, one(p, a));
        front = join(front, mine);
        all = rest(all, mine);
        j -= mine.size;
        at_t = &n.rchild;
        return n.rchild;
      });
  assert(gone != 0);
  const node& n = at(p, gone);
  const bool space = is_space(p, gone);
  const std::int32_t last = join(front, n.left).last_space;  // in front of k
  *at_t =
      merge(p, tree{n.lchild, n.left}, tree{n.rchild, rest(all, join(n.left, one(p, gone)))}).root;
  at(p, gone).lchild = p.freed;
  p.freed = gone;
  for (const passed& l : p.lefts) {
    shrink(at(p, l.t).left, k - l.offset, space, last >= l.offset ? last - l.offset : -1);
  }
  shrink(t.all, k, space, last);
}

// head, changing nothing: expected O(log n).
COMMON_INLINE inline sums head(const pool& p, const tree& t, std::int32_t k, const trail& guess) {
  sums h;
  common::descend(
      t.root, guess, [](link a) { return a != 0; },
      [&](link a) {
        const node& n = at(p, a);
        if (k <= n.left.size) return n.lchild;
        // All of the left subtree and the node itself lie in the prefix.
        const sums mine = join(n.left, one(p, a));
        h = join(h, mine);
        k -= mine.size;
        return n.rchild;
      });
  return h;
}

// search_space, reading only: expected O(log n). With fewer than k spaces
// (the empty tree included) the answer is one past the end, so that a query
// for a word after the last one lands beyond the text.
COMMON_INLINE inline std::int32_t search_space(const pool& p, const tree& t, std::int32_t k,
                                               const trail& guess) {
  if (k <= 0) return -1;
  if (k > t.all.spaces) return t.all.size;
  // Here 1 <= k <= the spaces of the subtree at hand, so the wanted space
  // lies in it; base counts the characters left of it. The descent ends at
  // slot 0 once the space is found.
  std::int32_t base = 0;
  common::descend(
      t.root, guess, [](link a) { return a != 0; },
      [&](link a) {
        assert(k >= 1);
        const node& n = at(p, a);
        if (k < n.left.spaces) return n.lchild;
        if (k == n.left.spaces) {
          base += n.left.last_space;
          return link{0};
        }
        k -= n.left.spaces + (is_space(p, a) ? 1 : 0);
        base += n.left.size + 1;
        if (k == 0) {
          base -= 1;  // this node is the wanted space
          return link{0};
        }
        return n.rchild;
      });
  return base;
}

// find, one descent to the node, reading only: expected O(log n).
inline place find(const pool& p, const tree& t, std::int32_t k, const trail& guess) {
  assert(0 <= k && k < t.all.size);
  place r;
  r.at = common::descend(
      t.root, guess, [&](link a) { return k != at(p, a).left.size; },
      [&](link a) {
        const node& n = at(p, a);
        if (k < n.left.size) return n.lchild;
        const sums mine = join(n.left, one(p, a));
        r.front = join(r.front, mine);
        k -= mine.size;
        return n.rchild;
      });
  r.space = is_space(p, r.at);
  r.front = join(r.front, at(p, r.at).left);
  return r;
}

// find_space, the same by spaces: it goes on to the space's own node, where
// search_space stops above it once a left subtree's sums place it, for the
// sums in front of it.
inline place find_space(const pool& p, const tree& t, std::int32_t k, const trail& guess) {
  assert(1 <= k && k <= t.all.spaces);
  place r;
  r.at = common::descend(
      t.root, guess, [&](link a) { return k != at(p, a).left.spaces + 1 || !is_space(p, a); },
      [&](link a) {
        const node& n = at(p, a);
        if (k <= n.left.spaces) return n.lchild;
        const sums mine = join(n.left, one(p, a));
        r.front = join(r.front, mine);
        k -= mine.spaces;
        return n.rchild;
      });
  r.space = true;
  r.front = join(r.front, at(p, r.at).left);
  return r;
}

}  // namespace textpos::internal

// The face's descents, unguided.
namespace textpos {

inline void insert(pool& p, tree& t, std::int32_t k, tree u) {
  internal::insert(p, t, k, u, internal::unguided);
}
inline void erase(pool& p, tree& t, std::int32_t k) {
  internal::erase(p, t, k, internal::unguided);
}
inline sums head(const pool& p, const tree& t, std::int32_t k) {
  return internal::head(p, t, k, internal::unguided);
}
inline std::int32_t search_space(const pool& p, const tree& t, std::int32_t k) {
  return internal::search_space(p, t, k, internal::unguided);
}

inline place find(const pool& p, const tree& t, std::int32_t k) {
  return internal::find(p, t, k, internal::unguided);
}
inline place find_space(const pool& p, const tree& t, std::int32_t k) {
  return internal::find_space(p, t, k, internal::unguided);
}

}  // namespace textpos
