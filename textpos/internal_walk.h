// The prefetching walk of the character sequence tree, one read-only descent a
// step at a time, and the window of commands (windowed) whose walks run side by
// side: textpos's edit loop and the tools' text model. A step is O(1), changes nothing.
// Status: tests/textpos_test.cpp (Tree.WalksRecordThePathOfThePlainDescent,
// Tree.TheWindowAppliesTheCommandsInOrder; Programs, whose answers no walk may change).
#pragma once

#include <cassert>
#include <cerrno>
#include <cstddef>
#include <cstdint>

#include "common/prefetch.h"
#include "textpos/tree.h"

namespace textpos::internal {

// A read-only walk down the path that a command will take, one level per
// step, so that the walks of several commands can wait for memory at the same
// time and leave their paths in the cache: by position, the path of head,
// split and insert at k; by spaces, that of search_space for k. The walk is
// over when t is 0. The walk records the nodes of its path in a trail, up to
// common::deepest of them, for the command's own descent to take as its
// guess.
struct walk {
  link t = 0;
  std::int32_t k = 0;
  std::int32_t by = 0;  // all ones by spaces, 0 by position
  trail path;
};

// Asks for node t, which the next step reads.
inline void want(const pool& p, link t) {
  // A node may straddle two cache lines; ask for both.
  const char* n = reinterpret_cast<const char*>(&p.nodes[t]);
  common::prefetch(n);
  common::prefetch(n + sizeof(node) - 1);
}

// Sets w on the walk from the root of t; its path is filled as it steps.
inline void start(const pool& p, const tree& t, std::int32_t k, bool by_spaces, walk& w) {
  want(p, t.root);
  w.t = t.root;
  w.k = k;
  w.by = -static_cast<std::int32_t>(by_spaces);
  w.path.size = 0;
}

// Each step decides with the node the step before asked for and asks for the
// child it goes to, so a walk never waits unless memory is slower than a
// round of the other walks. A walk ends at the bottom or once its record is
// full: the tree may change under a walk, and what it then follows need not
// end. A walk by spaces goes on past the space it looks for, down the left
// spine below (k is then at most 0, below every key): a test fewer a step,
// for the few levels more.
inline void step(const pool& p, walk& w) {
  assert(w.t != 0 && w.path.size < common::deepest);
  const link t = w.t;
  const node& n = at(p, t);
  const std::size_t depth = w.path.size;
  w.path.at[depth] = t;
  w.path.size = depth + 1;
  // All choices by masks: which way a walk goes is a coin toss.
  const std::int32_t by = w.by;
  const std::int32_t key = (n.left.spaces & by) | (n.left.size & ~by);
  // Past the node: by position its one character, by spaces its space bit.
  const std::int32_t skip = key + ((n.mark | ~by) & 1);
  const std::int32_t right = -static_cast<std::int32_t>(w.k > key);  // all ones going right
  w.k -= skip & right;
  const auto r = static_cast<link>(right);
  const link next = (n.lchild & ~r) | (n.rchild & r);
  w.t = depth + 1 == common::deepest ? 0 : next;
  want(p, w.t);
}

// The commands of a run in order, through a window: next(c) reads the next
// command into its slot, false when none is left; path(c, w) starts its
// walk; apply(c, w) applies it, false to end the run there. A descent is
// mostly waiting for memory, so the paths of the next `window` commands are
// walked side by side, a step each a round; a command is applied once its
// walk and those of the commands before it are over, and the next command
// read takes its place at once, so that as many walks wait for memory
// together as the window holds. A walk may start before the commands ahead
// of it change the tree: its path then guides less, and changes no answer.
template <class record, class reads, class starts, class applies>
void windowed(const pool& p, reads next, starts path, applies apply) {
  constexpr std::int32_t window = 32;
  record cmds[window];
  walk walks[window];
  static_assert(sizeof cmds + sizeof walks <= 12 * 1024,
                "the window is a small part of a 64 KiB stack");
  std::int32_t first = 0;  // the slot of the oldest command not yet applied
  std::int32_t held = 0;   // the commands read and not yet applied
  for (bool more = true; more || held > 0;) {
    try {
      for (; more && held < window; ++held) {
        const std::int32_t i = (first + held) % window;
        more = next(cmds[i]);
        if (!more) break;
        path(cmds[i], walks[i]);
      }
    } catch (...) {
      // A read that fails, rather than ends, still leaves the commands read
      // before it applied, as an early end does; then the failure goes on,
      // with the system's reason for it.
      const int reason = errno;
      for (std::int32_t j = 0; j < held; ++j) {
        if (!apply(cmds[(first + j) % window], walk{})) break;
      }
      errno = reason;
      throw;
    }
    // In any order: a slot whose walk is over, or that holds no command,
    // has t = 0.
    for (walk& w : walks) {
      if (w.t != 0) step(p, w);
    }
    for (; held > 0 && walks[first].t == 0; first = (first + 1) % window, --held) {
      if (!apply(cmds[first], walks[first])) return;
    }
  }
}

}  // namespace textpos::internal
