// textpos: the text lives in one character sequence tree, so each command is
// a split, a descent or a merge along one path instead of a walk of the text.
#include "textpos/textpos.h"

#include <cstdint>
#include <iostream>
#include <string>

#include "textpos/commands.h"
#include "textpos/tree.h"

namespace textpos {
namespace {

// The split point in front of position k: k - 1, with every k <= 0 giving the
// same empty left side as 0 (so k - 1 never leaves 32 bits).
std::int32_t before(std::int32_t k) { return k > 0 ? k - 1 : 0; }

}  // namespace

int run_fast(std::istream& in, std::ostream& out, std::ostream&) {
  std::int32_t n = 0, q = 0;
  if (!(in >> n >> q)) return 0;
  pool p;
  link root = 0;
  std::string word;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (!(in >> word)) return 0;
    if (i < n) word += ' ';
    for (char ch : word) {
      if (at(p, root).size == max_length) return 0;
      root = merge(p, root, make(p, ch));
    }
  }

  command cmd;
  for (std::int32_t i = 0; i < q && read_command(in, cmd); ++i) {
    if (cmd.kind == op::locate) {
      const auto [l, r] = split(p, root, before(cmd.k));
      // Without a space before k, s = -1 and the word is the first.
      const std::int64_t words = 1 + at(p, l).spaces, s = at(p, l).last_space;
      out << words << ' ' << std::int64_t{cmd.k} - 1 - s << '\n';
      root = merge(p, l, r);
    } else if (cmd.kind == op::find) {
      // Word w starts after the (w - 1)-th space: at the front for w <= 1,
      // one past the end of the text when there are fewer spaces.
      const std::int64_t s = search_space(p, root, cmd.k > 1 ? cmd.k - 1 : 0);
      out << s + cmd.x + 1 << '\n';
    } else if (cmd.kind == op::insert) {
      if (at(p, root).size == max_length) return 0;
      const auto [l, r] = split(p, root, before(cmd.k));
      root = merge(p, merge(p, l, make(p, cmd.c)), r);
    } else {
      const auto [l, r] = split(p, root, before(cmd.k));
      // The dropped node stays in the pool, unreachable, until the run ends.
      root = merge(p, l, split(p, r, 1).second);
    }
  }
  return 0;
}

}  // namespace textpos

#ifndef NO_MAIN
int main() {
  std::ios::sync_with_stdio(false);
  std::cin.tie(nullptr);
  std::cout.tie(nullptr);
  return textpos::run_fast(std::cin, std::cout, std::cerr);
}
#endif
