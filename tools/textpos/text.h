// The tools' one model of a textpos text, the generator's, the validator's
// and the drawing's: an implicit treap of its characters, each node counting
// the characters and spaces below it, so that insert, erase, the character at
// an index, the k-th space and a word's span are O(log n) expected; 24 bytes a
// character ever held. Its priorities come from a fixed
// seed of its own: they shape the tree, never the text.
// Status: tests/textpos_text_test.cpp (against a plain string, random edits).
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

#include "common/memory.h"

namespace tools {

namespace internal {

struct node {
  std::int32_t left = -1, right = -1;
  std::uint32_t priority = 0;
  std::int32_t size = 1, spaces = 0;
  char c = 0;
};

}  // namespace internal

struct text_tree {
  std::vector<internal::node> pool;
  std::int32_t root = -1;
  std::uint32_t seed = 2463534242u;  // xorshift32 state
};

namespace internal {

inline std::int32_t size(const text_tree& t, std::int32_t v) {
  return v < 0 ? 0 : t.pool[static_cast<std::size_t>(v)].size;
}
inline std::int32_t spaces(const text_tree& t, std::int32_t v) {
  return v < 0 ? 0 : t.pool[static_cast<std::size_t>(v)].spaces;
}
inline node& at(text_tree& t, std::int32_t v) { return t.pool[static_cast<std::size_t>(v)]; }

inline void recalc(text_tree& t, std::int32_t v) {
  node& n = at(t, v);
  n.size = 1 + size(t, n.left) + size(t, n.right);
  n.spaces = (n.c == ' ' ? 1 : 0) + spaces(t, n.left) + spaces(t, n.right);
}

// The first k characters of v and the rest.
inline std::pair<std::int32_t, std::int32_t> split(text_tree& t, std::int32_t v, std::int32_t k) {
  if (v < 0) return {-1, -1};
  if (size(t, at(t, v).left) < k) {
    const auto [l, r] = split(t, at(t, v).right, k - size(t, at(t, v).left) - 1);
    at(t, v).right = l;
    recalc(t, v);
    return {v, r};
  }
  const auto [l, r] = split(t, at(t, v).left, k);
  at(t, v).left = r;
  recalc(t, v);
  return {l, v};
}

inline std::int32_t merge(text_tree& t, std::int32_t a, std::int32_t b) {
  if (a < 0) return b;
  if (b < 0) return a;
  if (at(t, a).priority > at(t, b).priority) {
    at(t, a).right = merge(t, at(t, a).right, b);
    recalc(t, a);
    return a;
  }
  at(t, b).left = merge(t, a, at(t, b).left);
  recalc(t, b);
  return b;
}

}  // namespace internal

inline std::int64_t length(const text_tree& t) { return internal::size(t, t.root); }
inline std::int64_t spaces(const text_tree& t) { return internal::spaces(t, t.root); }

// Inserts c before index i (0 <= i <= length).
inline void insert(text_tree& t, std::int64_t i, char c) {
  using namespace internal;
  assert(0 <= i && i <= length(t));
  t.seed ^= t.seed << 13;
  t.seed ^= t.seed >> 17;
  t.seed ^= t.seed << 5;
  t.pool.push_back({-1, -1, t.seed, 1, c == ' ' ? 1 : 0, c});
  const auto v = static_cast<std::int32_t>(t.pool.size() - 1);
  const auto [l, r] = split(t, t.root, static_cast<std::int32_t>(i));
  t.root = merge(t, merge(t, l, v), r);
}

// A tree of `text`, with room for `more` insertions after it. Its pool is
// checked against the memory the process may use first: an input too large
// to model (its nodes past the 32-bit indices too) is refused as one too
// large to hold.
inline text_tree make_text(std::string_view text, std::size_t more) {
  text_tree t;
  if (more > INT32_MAX || text.size() > INT32_MAX - more ||
      !common::fits(text.size() + more, sizeof(internal::node))) {
    throw std::bad_alloc();
  }
  t.pool.reserve(text.size() + more);
  for (char c : text) insert(t, length(t), c);
  return t;
}

// Removes the character at index i (0 <= i < length); its node stays in the pool.
inline void erase(text_tree& t, std::int64_t i) {
  using namespace internal;
  assert(0 <= i && i < length(t));
  const auto [l, rest] = split(t, t.root, static_cast<std::int32_t>(i));
  const auto [gone, r] = split(t, rest, 1);
  (void)gone;
  t.root = merge(t, l, r);
}

// The character at index i (0 <= i < length) and the spaces in front of it.
inline char char_at(const text_tree& t, std::int64_t i, std::int64_t& spaces_before) {
  using namespace internal;
  assert(0 <= i && i < length(t));
  spaces_before = 0;
  std::int32_t v = t.root;
  for (;;) {
    const node& n = t.pool[static_cast<std::size_t>(v)];
    const std::int32_t left = size(t, n.left);
    if (i < left) {
      v = n.left;
    } else if (i == left) {
      spaces_before += spaces(t, n.left);
      return n.c;
    } else {
      spaces_before += spaces(t, n.left) + (n.c == ' ' ? 1 : 0);
      i -= left + 1;
      v = n.right;
    }
  }
}

// The index of the k-th space (1 <= k <= spaces).
inline std::int64_t kth_space(const text_tree& t, std::int64_t k) {
  using namespace internal;
  assert(1 <= k && k <= spaces(t));
  std::int64_t index = 0;
  std::int32_t v = t.root;
  for (;;) {
    const node& n = t.pool[static_cast<std::size_t>(v)];
    const std::int32_t left = spaces(t, n.left);
    if (k <= left) {
      v = n.left;
    } else if (k == left + 1 && n.c == ' ') {
      return index + size(t, n.left);
    } else {
      k -= left + (n.c == ' ' ? 1 : 0);
      index += size(t, n.left) + 1;
      v = n.right;
    }
  }
}

// The index of word w's first character (1 <= w <= spaces + 1); for an
// empty word, where it would start: the next space's index, or the text's
// length.
inline std::int64_t word_start(const text_tree& t, std::int64_t w) {
  assert(1 <= w && w - 1 <= spaces(t));
  return w == 1 ? 0 : kth_space(t, w - 1) + 1;
}

// Where word w (1-based) starts and how long it is, its space not counted;
// false when the text has fewer than w words. O(log length).
inline bool word_span(const text_tree& t, std::int64_t w, std::size_t& start, std::size_t& length) {
  if (w < 1 || w - 1 > spaces(t)) return false;
  const std::int64_t from = word_start(t, w);
  const std::int64_t end = w - 1 == spaces(t) ? tools::length(t) : kth_space(t, w);
  start = static_cast<std::size_t>(from);
  length = static_cast<std::size_t>(end - from);
  return true;
}

}  // namespace tools
