// What each textpos generator mode promises, over many seeds and sizes
// (plain loops, so that every build runs them): well-formed and bench inputs
// pass the validator, which follows every command in a model of the text;
// outside inputs are read whole by both programs and name positions outside
// the text; a bad input is its seed's outside input cut short or with one
// token spoiled.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "textpos/commands.h"
#include "textpos/textpos.h"
#include "tools/task.h"
#include "tools/textpos/agree.h"
#include "tools/textpos/gen.h"
#include "tools/textpos/valid.h"

namespace {

std::string input(std::uint64_t seed, int size, const char* mode, const char* alphabet = "ab_") {
  tools::rng r(seed);
  return tools::generate(tools::textpos_gen, r, {size, alphabet, mode});
}

// The tokens between single separators (a space or a line feed), an empty
// one where two meet, the final line feed ending the last.
std::vector<std::string> tokens(const std::string& in) {
  std::vector<std::string> out;
  if (in.empty()) return out;
  EXPECT_EQ(in.back(), '\n');
  std::string t;
  for (std::size_t i = 0; i + 1 < in.size(); ++i) {
    if (in[i] == ' ' || in[i] == '\n') {
      out.push_back(t);
      t.clear();
    } else {
      t += in[i];
    }
  }
  out.push_back(t);
  return out;
}

TEST(Gen, WellFormedAndBenchInputsPassTheValidator) {
  for (std::uint64_t seed = 0; seed < 300; ++seed) {
    const int size = static_cast<int>(seed % 120);
    for (const char* mode : {"well-formed", "bench"}) {
      for (const char* a : {"ab_", "z", "abcdefghijklmnopqrstuvwxyz_"}) {
        const std::string in = input(seed, size, mode, a);
        ASSERT_EQ(tools::textpos_valid(in), "") << mode << ", seed " << seed << ", " << a;
      }
    }
  }
}

// Follows an outside input's commands as the programs read them: the number
// of commands and of queries, and how many name a position outside the text
// (k outside 1..L, or 1..L + 1 for "+"), the text's length L kept as the
// programs clamp their edits.
struct reading {
  std::size_t commands = 0, queries = 0, outside = 0, used = 0;
};

reading read(const std::vector<std::string>& t) {
  using textpos::op;
  reading r;
  const auto n = static_cast<std::size_t>(std::stoll(t.at(0)));
  std::int64_t length = n == 0 ? 0 : static_cast<std::int64_t>(n) - 1;
  for (std::size_t i = 2; i < 2 + n; ++i) length += static_cast<std::int64_t>(t.at(i).size());
  std::size_t i = 2 + n;
  while (i < t.size()) {
    // The first row that names the token; the last, the delete, takes any.
    const textpos::row* row = std::end(textpos::grammar) - 1;
    for (const textpos::row& g : textpos::grammar) {
      if (t[i] == g.token) {
        row = &g;
        break;
      }
    }
    const std::int64_t k = std::stoll(t.at(i + 1));
    ++r.commands;
    r.queries += textpos::query(row->kind);
    switch (row->kind) {
      case op::locate:
        r.outside += k < 1 || k > length;
        break;
      case op::find:
        break;
      case op::insert:
        r.outside += k < 1 || k > length + 1;
        ++length;
        break;
      case op::erase:
        r.outside += k < 1 || k > length;
        length -= length > 0 && k <= length;
        break;
    }
    i += 1 + textpos::arity(*row) + (row->character.empty() ? 0 : 1);
  }
  r.used = i;
  return r;
}

TEST(Gen, OutsideInputsAreReadWholeAndNamePositionsOutsideTheText) {
  for (std::uint64_t seed = 0; seed < 200; ++seed) {
    const int size = static_cast<int>(seed < 100 ? seed % 40 : 100 + seed % 50);
    const std::string in = input(seed, size, "outside");
    const std::vector<std::string> t = tokens(in);
    ASSERT_EQ(t.at(1), std::to_string(size));
    const reading r = read(t);
    ASSERT_EQ(r.used, t.size()) << "seed " << seed;
    EXPECT_EQ(r.commands, static_cast<std::size_t>(size)) << "seed " << seed;
    const tools::run_result fast = tools::run(textpos::run_fast, in),
                            slow = tools::run(textpos::run_slow, in);
    EXPECT_EQ(fast.status, 0);
    EXPECT_EQ(static_cast<std::size_t>(std::count(fast.out.begin(), fast.out.end(), '\n')),
              r.queries)
        << "seed " << seed;
    EXPECT_EQ(tools::textpos_agree(in, fast, slow), "") << "seed " << seed;
    if (size >= 100) {
      EXPECT_GT(r.outside, 0u) << "seed " << seed;
    }
  }
}

TEST(Gen, BadIsItsOutsideInputCutShortOrWithOneTokenSpoiled) {
  int cut = 0, spoiled = 0;
  for (std::uint64_t seed = 0; seed < 300; ++seed) {
    const int size = static_cast<int>(seed % 60);
    const std::string bad = input(seed, size, "bad"), outside = input(seed, size, "outside");
    ASSERT_NE(bad, outside) << "seed " << seed;
    const std::vector<std::string> b = tokens(bad), o = tokens(outside);
    if (b.size() < o.size()) {
      ++cut;
      EXPECT_EQ(b, std::vector<std::string>(o.begin(), o.begin() + static_cast<long>(b.size())))
          << "seed " << seed;
    } else {
      ++spoiled;
      ASSERT_EQ(b.size(), o.size()) << "seed " << seed;
      std::size_t differ = 0;
      for (std::size_t i = 0; i < b.size(); ++i) differ += b[i] != o[i];
      EXPECT_EQ(differ, 1u) << "seed " << seed;
    }
  }
  EXPECT_GT(cut, 50);
  EXPECT_GT(spoiled, 50);
}

}  // namespace
