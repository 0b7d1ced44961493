// The tools' one model of a textpos text, the generator's, the validator's and
// the drawing's: textpos's own character tree (textpos/tree.h), its priorities
// from a seed of its own (they shape the tree, never the text), each character by
// node where the drawing asks. Expected O(log n) an operation; 24 bytes a character
// (25 keeping letters). Status: tests/textpos_text_test.cpp (against a plain string).
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string_view>
#include <vector>

#include "common/memory.h"
#include "common/priority.h"
#include "textpos/tree.h"

namespace tools {

struct text_tree {
  textpos::pool p;
  textpos::tree t;
  std::vector<char> letters;         // by node, when kept; empty otherwise
  std::uint32_t seed = 2463534242u;  // xorshift32 state
};

namespace internal {

// The next priority: xorshift32, scaled into the tree's range.
inline std::int32_t priority(text_tree& m) {
  m.seed ^= m.seed << 13;
  m.seed ^= m.seed >> 17;
  m.seed ^= m.seed << 5;
  constexpr auto range = static_cast<std::uint64_t>(common::prio_max - common::prio_min) + 1;
  return common::prio_min + static_cast<std::int32_t>((std::uint64_t{m.seed} * range) >> 32);
}

}  // namespace internal

inline std::int64_t length(const text_tree& m) { return m.t.all.size; }
inline std::int64_t spaces(const text_tree& m) { return m.t.all.spaces; }

// An empty model with room for a starting text of `most` characters and
// `more` insertions after it, keeping each character when `letters` (only
// the drawing shows them; the others ask of each only whether it is a
// space). The room is checked against the memory the process may use first:
// an input too large to model (its nodes past the 32-bit indices too) is
// refused (std::bad_alloc) as one too large to hold.
inline text_tree make_room(std::size_t most, std::size_t more, bool letters = false) {
  text_tree m;
  const std::size_t nodes = 1 + most + more;
  if (more > INT32_MAX || most > INT32_MAX - more || !textpos::reserve(m.p, nodes) ||
      (letters && !common::fits(nodes, 1))) {
    throw std::bad_alloc();
  }
  if (letters) {
    m.letters.reserve(nodes);
    m.letters.push_back(0);  // slot 0, no node
  }
  return m;
}

// Puts `text`, of at most the room's characters, into the empty model m: O(n).
inline void start(text_tree& m, std::string_view text) {
  assert(length(m) == 0 && m.p.nodes.size() + text.size() <= m.p.nodes.capacity());
  m.t = textpos::build(m.p, text, [&] { return internal::priority(m); });
  if (!m.letters.empty()) m.letters.insert(m.letters.end(), text.begin(), text.end());
}

// A model of `text` with room for `more` insertions.
inline text_tree make_text(std::string_view text, std::size_t more, bool letters = false) {
  text_tree m = make_room(text.size(), more, letters);
  start(m, text);
  return m;
}

// Each descent below may be guided by a walk's record (textpos/internal_walk.h):
// any guess gives the unguided result.
using guess = textpos::internal::trail;

// Inserts c before index i (0 <= i <= length), in a slot an erase freed when
// there is one.
inline void insert(text_tree& m, std::int64_t i, char c,
                   const guess& g = textpos::internal::unguided) {
  assert(0 <= i && i <= length(m));
  const textpos::tree u = textpos::make(m.p, c, internal::priority(m));
  textpos::internal::insert(m.p, m.t, static_cast<std::int32_t>(i), u, g);
  if (m.letters.empty()) return;
  // A new slot comes after every one used, so the letters grow with the pool.
  if (u.root < m.letters.size()) {
    m.letters[u.root] = c;
  } else {
    m.letters.push_back(c);
  }
}

// Removes the character at index i (0 <= i < length).
inline void erase(text_tree& m, std::int64_t i, const guess& g = textpos::internal::unguided) {
  assert(0 <= i && i < length(m));
  textpos::internal::erase(m.p, m.t, static_cast<std::int32_t>(i), g);
}

// The character at index i (0 <= i < length): whether it is a space, and
// the sums (textpos::sums) of the characters in front of it.
inline textpos::place at(const text_tree& m, std::int64_t i,
                         const guess& g = textpos::internal::unguided) {
  assert(0 <= i && i < length(m));
  return textpos::internal::find(m.p, m.t, static_cast<std::int32_t>(i), g);
}

// The character at index i (0 <= i < length) of a model that keeps letters.
inline char letter(const text_tree& m, std::int64_t i) {
  assert(!m.letters.empty());
  return m.letters[at(m, i).at];
}

// Where word w (1-based) starts and how long it is, its space not counted;
// false when the text has fewer than w words. The (w - 1)-th space is the
// last one in front of the w-th, or of the end for the last word: one
// descent at most, O(log length).
inline bool word_span(const text_tree& m, std::int64_t w, std::size_t& start, std::size_t& length,
                      const guess& g = textpos::internal::unguided) {
  if (w < 1 || w - 1 > spaces(m)) return false;
  textpos::sums front = m.t.all;  // in front of the word's end
  if (w - 1 < spaces(m)) {
    front = textpos::internal::find_space(m.p, m.t, static_cast<std::int32_t>(w), g).front;
  }
  start = static_cast<std::size_t>(front.last_space + 1);
  length = static_cast<std::size_t>(front.size) - start;
  return true;
}

}  // namespace tools
