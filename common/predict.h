// Path prediction for the tree descents: differ(guess, actual) tells whether a
// guessed link missed the one just loaded, in a way the optimiser cannot read
// back as "guess == actual" where it did not miss. Constant time; the tree
// tests run every descent through it, with right and wrong guesses.
#pragma once

namespace common {

// A descent that takes its next node from a recorded guess, and only checks
// the guess against the link it loads, can start the next load at once: the
// branch is predicted, and the address comes from the record. Where the
// compiler learns from a plain comparison that the two are equal, it may use
// the loaded link for the address and bring the wait back; so the comparison
// goes through a volatile word, which it cannot see through. The word's store
// and load feed only the branch, not the next address.
template <class word>
inline bool differ(word guess, word actual) {
  volatile word miss = guess ^ actual;
  return miss != 0;
}

}  // namespace common
