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

// The commands, in order, until the q-th or the first that cannot be read,
// through internal::windowed's window of walks.
void edit(common::scanner& in, std::int32_t q, pool& p, tree root, common::printer& out) {
  std::int32_t read = 0;  // the commands read in all
  internal::windowed<command>(
      p, [&](command& c) { return read++ < q && read_command(in, c); },
      [&](const command& c, internal::walk& w) { path(p, root, c, w); },
      [&](const command& c, const internal::walk& w) { return apply(c, p, root, out, w); });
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
