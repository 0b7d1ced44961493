// Every program against its task's literal formulation (tests/reference/),
// which reads with formatted extraction of its own: a fault in the programs'
// readers (common/scan.h, textpos/commands.h, nearest/points.h) changes the
// fast and the slow answer alike, so only an oracle that reads for itself
// sees it. The inputs are built from tokens and separators so that a failure
// shrinks to a few of them.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cstdint>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "nearest/nearest.h"
#include "seqcount/seqcount.h"
#include "tests/reference/nearest_literal.h"
#include "tests/reference/seqcount_literal.h"
#include "tests/reference/textpos_literal.h"
#include "textpos/commands.h"
#include "textpos/textpos.h"
#include "tools/nearest/gen.h"
#include "tools/task.h"
#include "tools/textpos/gen.h"

namespace {

using tools::run;
using tools::run_result;

// A run of one to three whitespace bytes of the classic locale, CRLF among them.
rc::Gen<std::string> gap() {
  const auto one = rc::gen::elementOf(
      std::vector<std::string>{" ", "\t", "\n", "\v", "\f", "\r", "\r\n", " ", "\n"});
  return rc::gen::mapcat(rc::gen::inRange(1, 4), [=](int n) {
    return rc::gen::map(
        rc::gen::container<std::vector<std::string>>(static_cast<std::size_t>(n), one),
        [](const std::vector<std::string>& parts) {
          std::string s;
          for (const std::string& p : parts) s += p;
          return s;
        });
  });
}

// A byte that is not whitespace, any of the other 250.
rc::Gen<char> solid() {
  return rc::gen::suchThat(rc::gen::arbitrary<char>(),
                           [](char c) { return c != ' ' && (c < '\t' || c > '\r'); });
}

// Numbers past 32 and 64 bits, and tokens that are no number (or only begin
// like one: extraction takes "1.5" as 1 and leaves ".5").
const std::vector<std::string> wide = {"2147483647",
                                       "2147483648",
                                       "4294967296",
                                       "9223372036854775807",
                                       "9223372036854775808",
                                       "18446744073709551616",
                                       "99999999999999999999999"};
const std::vector<std::string> not_numbers = {"x",   "-",   "+",    "1.5", "1e3",
                                              "--1", "+-2", "0x1f", "_",   "-+0"};

// An integer token around [lo, hi], as a human or a bad generator writes it:
// a sign or none, leading zeros; now and then beyond 32 bits (of either sign
// when `wide_positive`, else only negative) or no number at all.
rc::Gen<std::string> number(int lo, int hi, bool wide_positive = true) {
  const auto plain = rc::gen::apply(
      [](int v, int sign, int zeros) {
        std::string digits = std::string(static_cast<std::size_t>(zeros), '0') +
                             std::to_string(v < 0 ? -std::int64_t{v} : v);
        return (v < 0 ? "-" : sign == 1 ? "+" : "") + digits;
      },
      rc::gen::inRange(lo, hi + 1), rc::gen::inRange(0, 4),
      rc::gen::weightedElement<int>({{4, 0}, {1, 1}, {1, 3}}));
  const auto beyond = rc::gen::apply(
      [wide_positive](const std::string& w, bool negative) {
        return (negative || !wide_positive ? "-" : "") + w;
      },
      rc::gen::elementOf(wide), rc::gen::arbitrary<bool>());
  const auto broken =
      rc::gen::oneOf(rc::gen::elementOf(not_numbers), rc::gen::container<std::string>(1, solid()));
  return rc::gen::weightedOneOf<std::string>({{14, plain}, {1, beyond}, {1, broken}});
}

// The tokens joined by separators (one before the first only now and then),
// then, one time in four, cut at any byte.
std::string render(const std::vector<std::string>& tokens) {
  std::string input = *rc::gen::inRange(0, 3) == 0 ? *gap() : "";
  for (std::size_t i = 0; i < tokens.size(); ++i) input += (i ? *gap() : "") + tokens[i];
  if (*rc::gen::inRange(0, 3) == 0) input += *gap();
  if (*rc::gen::inRange(0, 4) == 0)
    input.resize(*rc::gen::inRange<std::size_t>(0, input.size() + 1));
  return input;
}

// ---- seqcount

// A string token: mostly the pattern's letters, any other byte now and then.
rc::Gen<std::string> letters(int shortest, int longest) {
  return rc::gen::mapcat(rc::gen::inRange(shortest, longest + 1), [](int n) {
    return rc::gen::container<std::string>(
        static_cast<std::size_t>(n),
        rc::gen::weightedOneOf<char>({{8, rc::gen::elementOf(std::string("abcd"))}, {1, solid()}}));
  });
}

std::string seqcount_input(rc::Gen<std::string> word) {
  std::vector<std::string> tokens{*word};
  const auto rest =
      *rc::gen::container<std::vector<std::string>>(rc::gen::oneOf(letters(1, 3), number(-5, 5)));
  tokens.insert(tokens.end(), rest.begin(), rest.end());
  return render(tokens);
}

// The first token as formatted extraction finds it.
std::string first_token(const std::string& input) {
  std::istringstream in(input);
  std::string s;
  in >> s;
  return s;
}

RC_GTEST_PROP(seqcount, PrintsTheLiteralCount, ()) {
  const std::string input = seqcount_input(letters(0, 48));
  RC_LOG() << "input: " << testing::PrintToString(input) << "\n";
  const run_result got = run(seqcount::run_fast, input);
  RC_ASSERT(got.out == run(reference::seqcount_literal, input).out);
  RC_ASSERT(got.status == 0);
}

// Up to 30 characters the literal count; beyond, the refusal with the
// token's length as extraction measures it.
RC_GTEST_PROP(seqcount, SlowPrintsTheLiteralCountOrRefusesByLength, ()) {
  const std::string input = seqcount_input(rc::gen::oneOf(letters(0, 14), letters(29, 40)));
  RC_LOG() << "input: " << testing::PrintToString(input) << "\n";
  const std::size_t length = first_token(input).size();
  RC_PRE(length <= 16 || length > 30);  // 2^length sets: 17 to 30 characters take seconds
  const run_result got = run(seqcount::run_slow, input);
  if (length <= 30) {
    RC_ASSERT(got.out == run(reference::seqcount_literal, input).out);
    RC_ASSERT(got.status == 0);
  } else {
    RC_ASSERT(got.out.empty());
    RC_ASSERT(got.err == "seqcount-slow: the string has " + std::to_string(length) +
                             " characters, more than the limit of 30\n");
    RC_ASSERT(got.status == 1);
  }
}

// ---- textpos

// Tokens that delete, as textpos::grammar leaves them ("?3" and "?12" among
// them until a command takes one).
constexpr std::string_view delete_candidates[] = {"-", "d", "?3", "?", "++", "?12"};
constexpr auto deletes = tools::textpos_deletes<delete_candidates>();

std::string textpos_input() {
  const int n = *rc::gen::inRange(-1, 5), q = *rc::gen::inRange(0, 12);
  std::vector<std::string> tokens{*number(n, n), *number(q, q)};
  const auto word = rc::gen::mapcat(rc::gen::inRange(1, 5), [](int length) {
    return rc::gen::container<std::string>(
        static_cast<std::size_t>(length),
        rc::gen::weightedOneOf<char>({{6, rc::gen::elementOf(std::string("ab_"))}, {1, solid()}}));
  });
  for (int i = 0; i < n; ++i) tokens.push_back(*word);
  const auto position = number(-2, 12);
  for (int i = 0; i < q; ++i) {
    // Each row of the grammar as often; the delete by any token no other
    // row names, or by a word.
    const textpos::row& row =
        textpos::grammar[*rc::gen::inRange<std::size_t>(0, textpos::commands)];
    std::string cmd(row.token);
    if (&row == std::end(textpos::grammar) - 1) {
      cmd = *rc::gen::weightedOneOf<std::string>(
          {{2, rc::gen::elementOf(std::vector<std::string>(deletes.begin(), deletes.end()))},
           {1, word}});
    }
    tokens.push_back(cmd);
    for (std::size_t j = 0; j < textpos::arity(row); ++j) tokens.push_back(*position);
    if (!row.character.empty()) {
      tokens.push_back(*rc::gen::weightedOneOf<std::string>(
          {{6, rc::gen::container<std::string>(1, rc::gen::elementOf(std::string("ab_")))},
           {1, rc::gen::container<std::string>(1, solid())},
           {1, word}}));
    }
  }
  return render(tokens);
}

RC_GTEST_PROP(textpos, PrintsTheLiteralBytes, ()) {
  const std::string input = textpos_input();
  RC_LOG() << "input: " << testing::PrintToString(input) << "\n";
  const run_result got = run(textpos::run_fast, input);
  RC_ASSERT(got.out == run(reference::textpos_literal, input).out);
  RC_ASSERT(got.status == 0);
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Where the literal writes "1 k" for "?1" with k <= 0 (the only way a "?1"
// answer's position in word is below 1), textpos-slow writes "1 1"; every
// other line is the literal's.
std::string slow_editor_differs(const std::string& literal, const std::string& slow) {
  if (slow.empty() != literal.empty() || (!slow.empty() && slow.back() != '\n')) {
    return "not one line per answer";
  }
  const std::vector<std::string> want = lines_of(literal), got = lines_of(slow);
  if (want.size() != got.size()) return "a different number of lines";
  for (std::size_t i = 0; i < want.size(); ++i) {
    const std::string& w = want[i];
    const bool before_text = w == "1 0" || w.rfind("1 -", 0) == 0;
    if (got[i] != (before_text ? "1 1" : w)) return "line " + std::to_string(i + 1) + " differs";
  }
  return "";
}

RC_GTEST_PROP(textpos, SlowDiffersOnlyForLocateBeforeTheText, ()) {
  const std::string input = textpos_input();
  RC_LOG() << "input: " << testing::PrintToString(input) << "\n";
  const run_result got = run(textpos::run_slow, input);
  RC_ASSERT(slow_editor_differs(run(reference::textpos_literal, input).out, got.out) == "");
  RC_ASSERT(got.status == 0);
}

// ---- nearest

// A count of 0 to 16 points (a count past 32 bits only negative: a positive
// one is a count beyond memory), ties all around, coordinates at and past
// the 32-bit ends, surplus tokens.
std::string nearest_input() {
  const int n = *rc::gen::inRange(0, 17);
  std::vector<std::string> tokens{*number(n, n, false)};
  const auto coordinate = rc::gen::weightedOneOf<std::string>(
      {{8, number(-3, 3)},
       {1, rc::gen::elementOf(std::vector<std::string>{"2147483647", "-2147483648", "-2147483647",
                                                       "1000000000", "+02147483647"})}});
  const int extra = *rc::gen::inRange(0, 3);
  for (int i = 0; i < 2 * n + extra; ++i) tokens.push_back(*coordinate);
  return render(tokens);
}

// Whether `out` names, for each of the points (as the literal reads them),
// another point as near as the one the literal names, in the output format.
std::string nearest_differs(const std::string& input, const std::string& literal,
                            const std::string& out) {
  std::istringstream in(input);
  const std::vector<nearest::point> a = reference::literal_points(in);
  auto numbers = [](const std::string& line, std::vector<std::int64_t>& v) {
    if (line.empty() || line.back() != '\n') return false;
    std::size_t at = 0;
    while (at + 1 < line.size()) {
      const std::size_t space = line.find(' ', at);
      if (space == std::string::npos || space == at) return false;
      v.push_back(std::stoll(line.substr(at, space - at)));
      at = space + 1;
    }
    return true;
  };
  std::vector<std::int64_t> want, got;
  if (!numbers(literal, want) || want.size() != a.size()) return "the literal's output is broken";
  if (!numbers(out, got) || got.size() != a.size()) return "not one number and a space a point";
  auto distance = [&](std::size_t i, std::int64_t j) {
    const nearest::point &p = a[i], &m = a[static_cast<std::size_t>(j - 1)];
    const std::int64_t dx = std::int64_t{p.x} - m.x, dy = std::int64_t{p.y} - m.y;
    return (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy);
  };
  for (std::size_t i = 0; i < a.size(); ++i) {
    const std::string at = "point " + std::to_string(i + 1);
    if (a.size() == 1) {
      if (got[i] != 0) return at + " has no other point but names one";
      continue;
    }
    if (got[i] < 1 || got[i] > static_cast<std::int64_t>(a.size())) return at + ": no such point";
    if (got[i] == static_cast<std::int64_t>(i + 1)) return at + " names itself";
    if (distance(i, got[i]) != distance(i, want[i])) return at + ": a farther point";
  }
  return "";
}

// nearest offers the candidates in the literal's order, so ties included it
// writes the literal's bytes.
RC_GTEST_PROP(nearest, PrintsTheLiteralBytes, ()) {
  const std::string input = nearest_input();
  RC_LOG() << "input: " << testing::PrintToString(input) << "\n";
  const run_result got = run(nearest::run_fast, input);
  RC_ASSERT(got.out == run(reference::nearest_literal, input).out);
  RC_ASSERT(got.status == 0);
}

// nearest-slow may name another of equally near points: it is held to the
// literal's distances.
RC_GTEST_PROP(nearest, SlowNamesPointsAsNearAsTheLiteral, ()) {
  const std::string input = nearest_input();
  RC_LOG() << "input: " << testing::PrintToString(input) << "\n";
  const run_result got = run(nearest::run_slow, input);
  RC_ASSERT(nearest_differs(input, run(reference::nearest_literal, input).out, got.out) == "");
  RC_ASSERT(got.status == 0);
}

// ---- outputs past the printer's 64 KiB block

// 30000 queries on a short text: about 140 KiB of answers, flushed block by
// block, each byte as the literal writes it.
TEST(textpos, EditorsWriteAnOutputOfManyBlocksAsTheLiteral) {
  std::string input = "3 30000\nab cd efg\n";
  for (int i = 0; i < 30000; ++i) {
    input += i % 2 ? "?1 " + std::to_string(i % 11 + 1) + "\n"
                   : "?2 " + std::to_string(i % 4) + " " + std::to_string(i) + "\n";
  }
  const std::string want = run(reference::textpos_literal, input).out;
  ASSERT_GT(want.size(), std::size_t{2} << 16);
  EXPECT_EQ(run(textpos::run_fast, input).out, want);
  EXPECT_EQ(run(textpos::run_slow, input).out, want);
}

// 15000 points: about 80 KiB of answers, more than one block.
TEST(nearest, WritesAnOutputOfManyBlocksAsTheLiteral) {
  tools::rng r(5);
  const std::string input = tools::generate(tools::nearest_gen, r, {15000, "", "uniform"});
  const std::string want = run(reference::nearest_literal, input).out;
  ASSERT_GT(want.size(), std::size_t{1} << 16);
  EXPECT_EQ(run(nearest::run_fast, input).out, want);
  EXPECT_EQ(nearest_differs(input, want, run(nearest::run_slow, input).out), "");
}

}  // namespace
