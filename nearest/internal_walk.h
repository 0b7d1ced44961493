// The batch walks of the coordinate tree: the descents to a batch of keys side
// by side, a level of each in turn, bringing their paths into the cache as the
// guesses of the inserts that follow. A step is one level of every walk still
// going, O(1) a walk, at most `deepest` steps; it reads only, the tree may change.
// Status: tests/nearest_test.cpp (Tree: walks against each key's plain path).
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>

#include "common/prefetch.h"
#include "nearest/tree.h"

namespace nearest::internal {

// The descents to a batch of keys (keys[k], k < count), each recording in
// paths[k] the links it passed, from where it started down to the absent link
// where it left the tree. A key equal to the one before it has that one's
// path; it is not walked, and its record stays empty.
//
// A descent is a chain of dependent loads, so the walks run side by side, one
// step of each in turn: their loads are in flight together instead of one
// after another. Each step prefetches the node it comes to, so that the next
// step, or the insert that follows, finds it in the cache: the sweep runs a
// step between the inserts of the batch before, and the memory's wait passes
// while they work. A walk then sees the tree as it is at each step; any link
// it records is a node of the pool, and a stale path costs an insert only
// its guess.
template <std::size_t width>
struct walks {
  std::int32_t keys[width];
  link at[width];
  std::size_t live[width];  // the walks still going, in no particular order
  std::size_t busy = 0, depth = 0;
  trail paths[width];
};

// Starts the walks of keys[0..count) of w from t.
template <std::size_t width>
void start(walks<width>& w, link t, std::size_t count) {
  assert(count <= width);
  w.busy = w.depth = 0;
  for (std::size_t k = 0; k < count; ++k) {
    w.paths[k].size = 0;
    if (t == none || (k > 0 && w.keys[k] == w.keys[k - 1])) continue;
    w.at[k] = t;
    w.paths[k].at[0] = t;
    w.paths[k].size = 1;
    w.live[w.busy++] = k;
  }
}

// One level of every walk still going. A finished walk leaves the list, so
// that a step costs only the walks it advances (on input of many equal keys
// most of a batch is not walked at all). A walk that reaches `deepest` levels
// stops there, its record full: however the tree changes between steps, the
// walks end.
template <std::size_t width>
void step(const pool& p, walks<width>& w) {
  const std::size_t d = ++w.depth;
  if (d == deepest) {
    for (std::size_t i = 0; i < w.busy; ++i) w.paths[w.live[i]].size = deepest;
    w.busy = 0;
  }
  for (std::size_t i = 0; i < w.busy;) {
    const std::size_t k = w.live[i];
    const node& v = p[w.at[k]];
    const link next = v.child[v.key < w.keys[k] ? right : left];
    w.at[k] = next;
    common::prefetch_write(&p[next]);
    w.paths[k].at[d] = next;
    if (next != none) {
      ++i;
    } else {
      w.paths[k].size = d + 1;
      w.live[i] = w.live[--w.busy];
    }
  }
}

// Runs the walks of w to their ends.
template <std::size_t width>
void finish(const pool& p, walks<width>& w) {
  while (w.busy > 0) step(p, w);
}

}  // namespace nearest::internal
