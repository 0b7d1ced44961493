// Path prediction for the tree descents: a trail, the record of a descent's
// path that guides the next one; differ, whether a guess missed, kept from the
// optimiser; and descend, a descent guided by a trail. Constant time a level.
// Status: tests/nearest_test.cpp (Tree.AnyGuessGivesThePlainInsert), tests/textpos_test.cpp
// (Tree.AnyGuessGivesTheUnguidedDescent): the descents on right, stale and arbitrary guesses.
#pragma once

#include <algorithm>
#include <cstddef>

// COMMON_INLINE marks the descents' hot functions, and is empty here: the
// release build's compiler inlines them of itself. The one-file sources for
// judges (judge/bundle.py) define it first, for clang, whose -O2 leaves them
// calls.
#ifndef COMMON_INLINE
#define COMMON_INLINE
#endif

namespace common {

// A recorded path, the one name both trees' walks and descents use for it:
// at[d] is where a descent was, or is expected to be, at depth d (at[0] its
// start), for d < size. `deepest` levels are kept, far beyond the expected
// depth of a randomized tree (about 2 ln n); a deeper descent goes on
// unguessed.
inline constexpr std::size_t deepest = 64;
template <class link>
struct trail {
  link at[deepest];
  std::size_t size = 0;
};

// Appends t to r while r has room.
template <class link>
void add(trail<link>& r, link t) {
  if (r.size < deepest) r.at[r.size++] = t;
}

// A descent that takes its next node from a recorded guess, and only checks
// the guess against the link it loads, can start the next load at once: the
// branch is predicted, and the address comes from the record. Where the
// compiler learns from a plain comparison that the two are equal, it may use
// the loaded link for the address and bring the wait back (GCC does, also
// with a barrier on the guess before the comparison, which it then sees
// through in the branch). So the comparison goes through a value the compiler
// knows nothing of: the difference passed through an empty asm statement
// (GCC, Clang and MinGW), or else a volatile word, which costs a store and a
// load more a level. Either feeds only the branch, not the next address.
template <class word>
inline bool differ(word guess, word actual) {
#if defined(__GNUC__)
  word miss = guess ^ actual;
  asm("" : "+r"(miss));
  return miss != 0;
#else
  volatile word miss = guess ^ actual;
  return miss != 0;
#endif
}

// A descent from `at` while go(at): visit(at) does one level and returns the
// link below. guess.at[d] (d < guess.size) is where the descent expects to be
// at depth d: while it matches the link visit returned, the next level runs
// on the guess, so that its loads need not wait for this level's; from the
// first miss, or past the record, it follows what visit returns. Returns the
// link where it stopped. Any guess gives the same descent.
template <class link, class go_on, class level>
COMMON_INLINE link descend(link at, const trail<link>& guess, go_on go, level visit) {
  const std::size_t known = std::min(guess.size, deepest);
  for (std::size_t depth = 1; go(at); ++depth) {
    const link next = visit(at);
    if (depth >= known || differ(guess.at[depth], next)) {
      for (at = next; go(at);) at = visit(at);
      break;
    }
    at = guess.at[depth];
  }
  return at;
}

}  // namespace common
