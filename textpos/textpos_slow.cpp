// textpos-slow: the reference editor. The text is one plain string; every
// query walks it from the front and every edit rebuilds it from copies.
#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>

#include "common/guard.h"
#include "common/memory.h"
#include "common/start.h"
#include "textpos/commands.h"
#include "textpos/textpos.h"

namespace textpos {
namespace {

// The index in front of position k, kept inside the text: positions before
// the start act on the front, positions past the end on the end.
std::size_t index_before(std::int32_t k, const std::string& text) {
  if (k <= 1) return 0;
  return std::min(static_cast<std::size_t>(k - 1), text.size());
}

// Word number and position in word of position k (k >= 1): walk the first
// k - 1 characters; a k past the end walks the whole text and counts the
// missing characters as part of the last word.
void locate(const std::string& text, std::int32_t k, std::ostream& out) {
  const std::size_t walk = index_before(k, text);
  std::int64_t words = 1, pos = 1;
  for (std::size_t i = 0; i < walk; ++i) {
    if (text[i] == ' ') {
      ++words;
      pos = 1;
    } else {
      ++pos;
    }
  }
  out << words << ' ' << pos + (std::int64_t{k} - 1 - static_cast<std::int64_t>(walk)) << '\n';
}

// Position of the x-th character of word w: pass w - 1 spaces, then count
// x characters of the word. A word after the last one starts one past the
// end of the text; an x beyond the word counts on past its end.
void find(const std::string& text, std::int32_t w, std::int32_t x, std::ostream& out) {
  std::int64_t pass = std::int64_t{w} - 1, count = x;
  std::size_t i = 0;
  while (pass > 0 && i < text.size()) {
    if (text[i] == ' ') --pass;
    ++i;
  }
  if (pass > 0) ++i;  // the spaces ran out: word w would start past the end
  while (count > 0 && i < text.size() && text[i] != ' ') {
    --count;
    ++i;
  }
  out << static_cast<std::int64_t>(i) + count << '\n';
}

}  // namespace

int run_slow(std::istream& in, std::ostream& out, std::ostream& err) {
  return common::guard(in, out, err, "textpos-slow", "the text", [&] {
    std::int32_t q = 0;
    std::string text;
    if (!read_text(in, q, text)) return 0;
    command cmd;
    for (std::int32_t i = 0; i < q && read_command(in, cmd); ++i) {
      switch (cmd.kind) {
        case op::locate:
          if (cmd.k <= 0) {
            out << "1 1\n";  // the walk covers no character
          } else {
            locate(text, cmd.k, out);
          }
          break;
        case op::find:
          find(text, cmd.k, cmd.x, out);
          break;
        case op::insert: {
          if (text.size() == static_cast<std::size_t>(max_length)) return 0;
          // The copies: the suffix, the prefix (doubled as the character is
          // added), the new text. Once the old text is gone only the one
          // character added stays taken.
          const std::uint64_t copies = 3 * (std::uint64_t{text.size()} + 1);
          common::need(copies);
          const std::size_t at = index_before(cmd.k, text);
          const std::string suffix = text.substr(at), prefix = text.substr(0, at) + cmd.c;
          text = prefix + suffix;
          common::give_back(copies - 1);
          break;
        }
        case op::erase: {
          const std::size_t at = index_before(cmd.k, text);
          if (at == text.size()) break;  // past the end: nothing to delete
          const std::uint64_t copies =
              2 * std::uint64_t{text.size()};  // the suffix, the prefix, the new text
          common::need(copies);
          const std::string suffix = text.substr(at + 1), prefix = text.substr(0, at);
          text = prefix + suffix;
          common::give_back(copies);
          break;
        }
      }
    }
    return 0;
  });
}

}  // namespace textpos

#ifndef NO_MAIN
// The input stays tied to the output, so each answer is written before the
// next command is waited for.
constexpr common::program program{
    "textpos-slow", textpos::about,
    "One string: O(n) a command, each answer out before the next command is read.\n", true};
int main(int argc, char** argv) { return common::run(argc, argv, program, textpos::run_slow); }
#endif
