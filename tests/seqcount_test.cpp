#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <bit>
#include <cstdint>
#include <sstream>
#include <string>

#include "seqcount/pattern.h"
#include "seqcount/seqcount.h"
#include "tests/reference/seqcount_row.h"
#include "tools/task.h"

namespace {

using seqcount::add;
using seqcount::buildPattern;
using seqcount::isPower;
using tools::run;

TEST(Pattern, BuildPatternLengths) {
  struct row {
    std::size_t n;
    const char* word;
  };
  const row rows[] = {{0, "aba"},
                      {1, "aba"},
                      {2, "aba"},
                      {3, "aba"},
                      {4, "abacaba"},
                      {7, "abacaba"},
                      {8, "abacabadabacaba"},
                      {15, "abacabadabacaba"}};
  for (const row& r : rows) EXPECT_EQ(buildPattern(r.n), r.word) << "n = " << r.n;
  EXPECT_EQ(buildPattern(5099).size(), 8191u);
  EXPECT_EQ(buildPattern(5099)[4095], 'm');
}

TEST(Pattern, FamilyEndsAtW26) {
  for (std::size_t n : {std::size_t{67108863}, std::size_t{67108864}, std::size_t{1} << 40}) {
    const std::string w = buildPattern(n);
    ASSERT_EQ(w.size(), 67108863u) << "n = " << n;
    EXPECT_EQ(w[(std::size_t{1} << 25) - 1], 'z');
  }
}

TEST(Pattern, LetterIsOnePlusTrailingZeros) {
  const std::string w = buildPattern(70000);
  for (std::size_t m = 1; m <= w.size(); ++m) {
    ASSERT_EQ(w[m - 1], 'a' + std::countr_zero(m)) << "position " << m;
  }
}

TEST(Pattern, AddWrapsOnce) {
  EXPECT_EQ(add(998244352, 1), 0);
  EXPECT_EQ(add(998244352, 998244352), 998244353 - 2);
  EXPECT_EQ(add(0, 0), 0);
  EXPECT_EQ(add(998244351, 1), 998244352);
}

// The 32-bit lane sum agrees with add at the edges of its range.
TEST(Pattern, Add32MatchesAdd) {
  const std::int32_t edges[] = {0, 1, 499122176, 499122177, 998244351, 998244352};
  for (std::int32_t a : edges) {
    for (std::int32_t b : edges) EXPECT_EQ(seqcount::add32(a, b), add(a, b)) << a << " + " << b;
  }
}

TEST(Pattern, IsPower) {
  for (int x : {1, 2, 4, 8, 1 << 30}) EXPECT_TRUE(isPower(x)) << x;
  for (int x : {3, 6, 12, 0, -4}) EXPECT_FALSE(isPower(x)) << x;
}

// a^x b^y a^z holds x + z single 'a' choices and x * y * z choices of "aba",
// and nothing longer, since it has no 'c'.
TEST(Counter, LongStringsMatchClosedForm) {
  struct row {
    std::int64_t x, y, z;
  };
  const row rows[] = {
      {3000, 3000, 3000}, {1, 6000, 1}, {10000, 1, 0}, {0, 7000, 0}, {2500, 2, 2600}};
  for (const row& r : rows) {
    const std::string s = std::string(static_cast<std::size_t>(r.x), 'a') +
                          std::string(static_cast<std::size_t>(r.y), 'b') +
                          std::string(static_cast<std::size_t>(r.z), 'a');
    const std::int64_t want = (r.x + r.z + r.x * r.y % seqcount::mod * r.z) % seqcount::mod;
    EXPECT_EQ(run(seqcount::run_fast, s).out, std::to_string(want) + "\n")
        << r.x << " " << r.y << " " << r.z;
  }
}

TEST(Counter, SlowRefusesMoreThanThirtyCharacters) {
  const tools::run_result r = run(seqcount::run_slow, std::string(31, 'a'));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "seqcount-slow: the string has 31 characters, more than the limit of 30\n");
}

RC_GTEST_PROP(Counter, FastEqualsSlowOnShortStrings, ()) {
  const int n = *rc::gen::inRange(0, 19);
  const std::string s = *rc::gen::container<std::string>(
      static_cast<std::size_t>(n), rc::gen::elementOf(std::string("abcdez!")));
  const tools::run_result fast = run(seqcount::run_fast, s), slow = run(seqcount::run_slow, s);
  RC_ASSERT(fast.out == slow.out);
  RC_ASSERT(fast.status == 0);
  RC_ASSERT(slow.status == 0);
}

// Beyond the slow counter's 30 characters: strings near the pattern word
// (copies with random letters mixed in) reach the long prefixes, and with
// them the columns whose letter is 'e' or later.
RC_GTEST_PROP(Counter, FastEqualsPlainRowOnLongStrings, ()) {
  const int n = *rc::gen::inRange(31, 600);
  const std::string w = buildPattern(static_cast<std::size_t>(n));
  const int noise = *rc::gen::inRange(0, 6);
  std::string s;
  for (std::size_t i = 0; s.size() < static_cast<std::size_t>(n); ++i) {
    const bool random = *rc::gen::inRange(0, 10) < noise;
    s += random ? *rc::gen::elementOf(std::string("abcdefghij")) : w[i];
  }
  RC_ASSERT(run(seqcount::run_fast, s).out == std::to_string(reference::plain_count(s)) + "\n");
}

// The AVX2 loop and the baseline loop on the same strings: the pattern word
// with noise reaches every strip and the scalar classes, random letters the
// short prefixes. Skipped where this build or CPU has no AVX2 loop.
RC_GTEST_PROP(Counter, Avx2LoopEqualsBaseline, ()) {
  if (!seqcount::runs(seqcount::isa::avx2)) RC_SUCCEED("no AVX2 loop here");
  const auto n = static_cast<std::size_t>(*rc::gen::inRange(1, 6000));
  const std::string w = buildPattern(n);
  const int noise = *rc::gen::inRange(0, 11);
  std::string s;
  for (std::size_t i = 0; s.size() < n; ++i) {
    const bool random = *rc::gen::inRange(0, 10) < noise;
    s += random ? *rc::gen::elementOf(std::string("abcdefghijklmz")) : w[i];
  }
  RC_ASSERT(seqcount::count(s, w, seqcount::isa::avx2) ==
            seqcount::count(s, w, seqcount::isa::baseline));
}

}  // namespace
