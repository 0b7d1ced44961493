// The batch walk of the coordinate tree: the descents to a batch of keys run
// side by side, a level of each in turn, bringing their paths into the cache
// and recording them as the guesses of the inserts that follow. O(log n)
// expected a key; reads the tree only.
// Status: tests/nearest_test.cpp (Tree: touch against each key's plain path).
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>

#include "common/prefetch.h"
#include "nearest/tree.h"

namespace nearest::internal {

// Brings into the cache the nodes a descent to each of the first count keys
// would visit (count <= width), so that the inserts which follow find their
// paths there, and records each descent's path in paths[k]. A key equal to
// the one before it has that one's path; it is not walked again, and its
// record stays empty. A descent is a chain of dependent loads, so the walks
// run side by side, one step of each in turn: their loads are in flight
// together instead of one after another. Reads the tree only, but prefetches
// for writing, since an insert updates every node on its path.
template <std::size_t width>
void touch(const pool& p, link t, const std::int32_t (&keys)[width], std::size_t count,
           trail (&paths)[width]) {
  assert(count <= width);
  link at[width];
  // The walks still going, in no particular order: a finished walk leaves
  // the list, so that a level costs only the walks it advances (on input of
  // many equal keys most of a batch is not walked at all).
  std::size_t live[width], busy = 0;
  for (std::size_t k = 0; k < count; ++k) {
    paths[k].size = 0;
    if (t == none || (k > 0 && keys[k] == keys[k - 1])) continue;
    at[k] = t;
    add(paths[k], t);
    live[busy++] = k;
  }
  while (busy > 0) {
    for (std::size_t i = 0; i < busy;) {
      const std::size_t k = live[i];
      const node& v = p[at[k]];
      at[k] = v.child[v.key < keys[k] ? right : left];
      common::prefetch_write(&p[at[k]]);
      add(paths[k], at[k]);
      if (at[k] == none) {
        live[i] = live[--busy];
      } else {
        ++i;
      }
    }
  }
}

}  // namespace nearest::internal
