// The tools' text model (tools/textpos/text.h) against a plain string under
// random edits: length, spaces, every character (its letter where the model
// keeps them) with the spaces in front of it and the last of them, and every
// word's span.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "tests/reference/textpos_words.h"
#include "tools/textpos/text.h"

namespace {

void same(const tools::text_tree& t, const std::string& s) {
  RC_ASSERT(tools::length(t) == static_cast<std::int64_t>(s.size()));
  std::int32_t seen = 0, last = -1;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const textpos::place c = tools::at(t, static_cast<std::int64_t>(i));
    RC_ASSERT(c.space == (s[i] == ' '));
    RC_ASSERT(c.front.spaces == seen);
    RC_ASSERT(c.front.last_space == last);
    if (!t.letters.empty()) RC_ASSERT(tools::letter(t, static_cast<std::int64_t>(i)) == s[i]);
    if (s[i] == ' ') {
      ++seen;
      last = static_cast<std::int32_t>(i);
    }
  }
  RC_ASSERT(tools::spaces(t) == seen);
  for (std::int64_t w = 0; w <= seen + 2; ++w) {
    std::size_t a = 0, b = 0, c = 0, d = 0;
    const bool plain = reference::word_span(s, w, a, b);
    RC_ASSERT(tools::word_span(t, w, c, d) == plain);
    if (plain) RC_ASSERT(a == c && b == d);
  }
}

RC_GTEST_PROP(TextTree, FollowsAPlainString, ()) {
  const auto start = *rc::gen::container<std::string>(rc::gen::elementOf(std::string("ab ")));
  // (insert?, position, character): the position folded into range.
  const auto edits = *rc::gen::container<std::vector<std::tuple<bool, std::uint32_t, char>>>(
      rc::gen::tuple(rc::gen::arbitrary<bool>(), rc::gen::arbitrary<std::uint32_t>(),
                     rc::gen::elementOf(std::string("a "))));
  tools::text_tree t = tools::make_text(start, edits.size(), *rc::gen::arbitrary<bool>());
  std::string s = start;
  same(t, s);
  for (const auto& [add, at, c] : edits) {
    if (add || s.empty()) {
      const std::size_t i = at % (s.size() + 1);
      tools::insert(t, static_cast<std::int64_t>(i), c);
      s.insert(i, 1, c);
    } else {
      const std::size_t i = at % s.size();
      tools::erase(t, static_cast<std::int64_t>(i));
      s.erase(i, 1);
    }
    same(t, s);
  }
}

}  // namespace
