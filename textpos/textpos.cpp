// textpos: the text lives in one character sequence tree, so each command is
// a descent along one path instead of a walk of the text. Most of a run is
// input, so tokens come through the scanner and numbers through a buffer.
#include "textpos/textpos.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <iostream>
#include <memory>
#include <new>
#include <string>

#include "common/guard.h"
#include "common/memory.h"
#include "common/pages.h"
#include "common/print.h"
#include "common/scan.h"
#include "common/start.h"
#include "textpos/commands.h"
#include "textpos/internal_walk.h"
#include "textpos/tree.h"

namespace textpos {
namespace {

// The split point in front of position k: k - 1, with every k <= 0 giving the
// same empty left side as 0 (so k - 1 never leaves 32 bits).
std::int32_t before(std::int32_t k) { return k > 0 ? k - 1 : 0; }

// Room for the nodes of a text of `length` characters and, where memory
// allows, as many insertions again, taken at once so that the pool is not
// copied as it grows (pages are only touched when used); false when not even
// the text fits.
bool room_for(pool& p, std::size_t length, std::int32_t q) {
  const std::size_t most = 1 + length + std::min(length, static_cast<std::size_t>(std::max(q, 0)));
  if (!reserve(p, most) && !reserve(p, 1 + length)) return false;
  common::huge_pages(p.nodes.data(), p.nodes.capacity() * sizeof(internal::node));
  return true;
}

// Sets w on where command c will descend, as a walk of the tree as it is now.
void path(const pool& p, const tree& root, const command& c, internal::walk& w) {
  switch (c.kind) {
    case op::locate:
    case op::insert:
      internal::start(p, root, before(c.k), false, w);
      return;
    case op::find:
      internal::start(p, c.k > 1 ? root : tree{}, c.k > 1 ? c.k - 1 : 0, true, w);
      return;
    case op::erase:
      // A delete's path runs on through the node it removes into the left
      // spine of its right subtree, which the removal merges.
      internal::start(p, root, c.k > 0 ? c.k : 0, false, w);
      return;
  }
}

// Applies one command, its descent guided by the path its walk recorded;
// false when it would grow the text past max_length.
bool apply(const command& cmd, pool& p, tree& root, common::printer& out, const internal::walk& w) {
  switch (cmd.kind) {
    case op::locate: {
      // Without a space before k, s = -1 and the word is the first.
      const sums h = internal::head(p, root, before(cmd.k), w.path);
      put(out, 1 + std::int64_t{h.spaces});
      put(out, ' ');
      put(out, std::int64_t{cmd.k} - 1 - h.last_space);
      put(out, '\n');
      break;
    }
    case op::find: {
      // Word w starts after the (w - 1)-th space: at the front for w <= 1,
      // one past the end of the text when there are fewer spaces.
      const std::int64_t s = internal::search_space(p, root, cmd.k > 1 ? cmd.k - 1 : 0, w.path);
      put(out, s + cmd.x + 1);
      put(out, '\n');
      break;
    }
    case op::insert:
      if (root.all.size == max_length) return false;
      if (p.freed == 0) {  // a new slot: the pool grows only once it is known to fit
        common::room(p.nodes, p.nodes.size() + 1);
      }
      internal::insert(p, root, before(cmd.k), make(p, cmd.c), w.path);
      break;
    case op::erase:
      if (before(cmd.k) < root.all.size) internal::erase(p, root, before(cmd.k), w.path);
      break;
  }
  return true;
}

// The commands, in order, until the q-th or the first that cannot be read.
// A descent is mostly waiting for memory, so the paths of the next `window`
// commands are walked side by side, a step each a round; a command is
// applied once its walk and those of the commands before it are over, and
// the next command read takes its place at once, so that as many walks wait
// for memory together as the window holds. A walk may start before the
// commands ahead of it change the tree: its path then guides less, and
// changes no answer.
void edit(common::scanner& in, std::int32_t q, pool& p, tree root, common::printer& out) {
  constexpr std::int32_t window = 32;
  command cmds[window];
  internal::walk walks[window];
  static_assert(sizeof cmds + sizeof walks <= 12 * 1024,
                "the window is a small part of a 64 KiB stack");
  std::int32_t first = 0;  // the slot of the oldest command not yet applied
  std::int32_t held = 0;   // the commands read and not yet applied
  std::int32_t read = 0;   // the commands read in all
  for (bool more = q > 0; more || held > 0;) {
    try {
      for (; more && held < window; ++held, ++read) {
        const std::int32_t i = (first + held) % window;
        more = read < q && read_command(in, cmds[i]);
        if (!more) break;
        path(p, root, cmds[i], walks[i]);
      }
    } catch (...) {
      // A read that fails, rather than ends, still leaves the commands read
      // before it applied, as an early end does; then the failure goes on,
      // with the system's reason for it.
      const int reason = errno;
      for (std::int32_t j = 0; j < held; ++j) {
        if (!apply(cmds[(first + j) % window], p, root, out, internal::walk{})) break;
      }
      errno = reason;
      throw;
    }
    // In any order: a slot whose walk is over, or that holds no command,
    // has t = 0.
    for (internal::walk& w : walks) {
      if (w.t != 0) internal::step(p, w);
    }
    for (; held > 0 && walks[first].t == 0; first = (first + 1) % window, --held) {
      if (!apply(cmds[first], p, root, out, walks[first])) return;
    }
  }
}

}  // namespace

int run_fast(std::istream& in, std::ostream& out, std::ostream& err) {
  // Made before the guard, which writes what it holds when the run fails.
  const std::unique_ptr<common::printer> answers(new (std::nothrow) common::printer{out, {}, 0});
  if (answers == nullptr) return common::out_of_memory(err, "textpos", "the text");
  common::printer& o = *answers;
  const auto body = [&] {
    common::scanner s = common::make_scanner(in);
    std::int32_t q = 0;
    pool p;
    tree root;
    {  // the text as read is only the build's input
      std::string text;
      if (!read_text(s, q, text)) return 0;
      if (!room_for(p, text.size(), q)) return common::out_of_memory(err, "textpos", "the text");
      root = build(p, text, [] { return common::randint(common::mt_rand); });
    }
    edit(s, q, p, root, o);
    flush(o);
    return 0;
  };
  return common::guard(in, out, err, "textpos", "the text", body, &o);
}

}  // namespace textpos

#ifndef NO_MAIN
constexpr common::program program{"textpos", textpos::about,
                                  "A randomized tree of characters: expected O(log n) a command.\n",
                                  false};
int main(int argc, char** argv) { return common::run(argc, argv, program, textpos::run_fast); }
#endif
