// The validators a problem package runs: each input validator's verdict and
// first violation on inputs a judge must accept or refuse, and the nearest
// output validator's judgement of contestants' answers.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "judge/nearest_output.h"
#include "tools/nearest/valid.h"
#include "tools/seqcount/valid.h"
#include "tools/textpos/valid.h"

namespace {

struct row {
  std::string input;
  std::string why;  // empty: well-formed
};

TEST(InputValidator, SeqcountTakesOneLineOfLowercaseLetters) {
  const row rows[] = {
      {"abacaba\n", ""},
      {std::string(100000, 'z') + "\n", ""},
      {"", "line 1: expected the string (lowercase letters), found the end of the input"},
      {"\n", "line 1: expected the string (lowercase letters), found a line feed"},
      {" abc\n", "line 1: expected the string (lowercase letters), found a space"},
      {"abc", "line 1: expected a line feed, found the end of the input"},
      {"abc\r\n", "line 1: expected a line feed, found a carriage return"},
      {"ab c\n", "line 1: expected a line feed, found a space"},
      {"aBc\n", "line 1: expected a line feed, found 'B'"},
      {"ab_\n", "line 1: expected a line feed, found '_'"},
      {"abc\n\n", "line 2: expected the end of the input, found a line feed"},
      {std::string(100001, 'a') + "\n", "line 1: the string has 100001 letters, more than 100000"},
  };
  for (const row& r : rows) EXPECT_EQ(tools::seqcount_valid(r.input), r.why) << r.input;
}

TEST(InputValidator, NearestTakesACountAndThatManyLinesOf32BitPoints) {
  const row rows[] = {
      {"1\n5 5\n", ""},
      {"3\n-2147483648 2147483647\n0 0\n0 0\n", ""},
      {"0\n", "line 1: the count n 0 is outside 1..1000000"},
      {"1000001\n", "line 1: the count n 1000001 is outside 1..1000000"},
      {"2\n0 0\n", "line 3: expected x of point 2, found the end of the input"},
      {"2\n0 0\n1 1\n2 2\n", "line 4: expected the end of the input, found '2'"},
      {"1\n0  0\n", "line 2: expected y of point 1, found a space"},
      {"1\n0\t0\n", "line 2: expected a single space, found a tab"},
      {"1\n0 0 \n", "line 2: expected a line feed, found a space"},
      {"1\n0 0", "line 2: expected a line feed, found the end of the input"},
      {"1\r\n0 0\r\n", "line 1: expected a line feed, found a carriage return"},
      {"1\n01 0\n", "line 2: x of point 1 01 has a leading zero"},
      {"1\n-0 0\n", "line 2: x of point 1 is written -0"},
      {"1\n+1 0\n", "line 2: expected x of point 1, found '+'"},
      {"1\n0 2147483648\n", "line 2: y of point 1 2147483648 is outside -2147483648..2147483647"},
      {"1\n0 -2147483649\n", "line 2: y of point 1 -2147483649 is outside -2147483648..2147483647"},
      {"1\n0 99999999999999999999\n",
       "line 2: y of point 1 99999999999999999999 is outside -2147483648..2147483647"},
      {"1\n0 0\n\n", "line 3: expected the end of the input, found a line feed"},
  };
  for (const row& r : rows) EXPECT_EQ(tools::nearest_valid(r.input), r.why) << r.input;
}

TEST(InputValidator, TextposTakesCommandsThatNameExistingCharacters) {
  const row rows[] = {
      {"2 4\nab cd\n?1 5\n?2 2 2\n+ 6 _\n- 1\n", ""},
      {"1 2\na_b\n?1 3\n?2 1 3\n", ""},
      {"0 0\n\n", ""},
      {"0 2\n\n+ 1 z\n?2 1 1\n", ""},
      {"2 0\nab  cd\n", "line 2: expected word 2 (lowercase letters and '_'), found a space"},
      {"2 0\nab cd \n", "line 2: expected a line feed, found a space"},
      {"0 0\n", "line 2: expected a line feed, found the end of the input"},
      {"2 0\nab\ncd\n", "line 2: expected a single space, found a line feed"},
      {"1 0\naB\n", "line 2: expected a line feed, found 'B'"},
      {"1000001 0\n", "line 1: n 1000001 is outside 0..1000000"},
      {"1 1000001\n", "line 1: q 1000001 is outside 0..1000000"},
      {"2 1\nab cd\n?1 6\n", "line 3: command 1 (?1 6): position outside the text of 5 characters"},
      {"2 1\nab cd\n?1 0\n", "line 3: k 0 is outside 1..2147483647"},
      {"2 2\nab cd\n- 1\n?1 5\n",
       "line 4: command 2 (?1 5): position outside the text of 4 characters"},
      {"2 1\nab cd\n+ 7 x\n", "line 3: command 1 (+ 7): position outside the text of 5 characters"},
      {"2 1\nab cd\n+ 3 xy\n", "line 3: expected a line feed, found 'y'"},
      {"2 1\nab cd\n+ 3 X\n", "line 3: command 1: expected a letter or '_' to insert, found 'X'"},
      {"2 1\nab cd\ndel 1\n", "line 3: command 1: expected ?1, ?2, + or -, found 'del'"},
      {"2 1\nab cd\n?2 3 1\n", "line 3: command 1 (?2 3 1): no word 3 in a text of 2 words"},
      {"2 1\nab cd\n?2 2 3\n", "line 3: command 1 (?2 2 3): word 2 has fewer than 3 characters"},
      {"2 2\nab cd\n+ 3 _\n?2 2 1\n",
       "line 4: command 2 (?2 2 1): word 2 has fewer than 1 characters"},
      {"2 2\nab cd\n?1 1\n",
       "line 4: command 2: expected ?1, ?2, + or -, found the end of the input"},
      {"2 1\nab cd\n?1 1\n?1 1\n", "line 4: expected the end of the input, found '?'"},
      {"2 1\nab cd\n?1  1\n", "line 3: expected k, found a space"},
  };
  for (const row& r : rows) EXPECT_EQ(tools::textpos_valid(r.input), r.why) << r.input;
}

// A long text edited at its front: the block there grows and is split again
// and again, and every position stays where the commands put it. The text
// ends as " a a ... a" (1500 times) and "b": word 1 empty, word 1501 "ab".
TEST(InputValidator, TextposFollowsManyEditsAtOnePlace) {
  std::string edits;
  for (int i = 0; i < 3000; ++i) edits += i % 2 == 0 ? "+ 1 a\n" : "+ 1 _\n";
  const auto input = [&](const std::string& tail, int commands) {
    return "1 " + std::to_string(3000 + commands) + "\nb\n" + edits + tail;
  };
  EXPECT_EQ(tools::textpos_valid(input("?2 1501 2\n?1 3001\n- 3001\n?1 3000\n", 4)), "");
  EXPECT_EQ(tools::textpos_valid(input("- 3001\n?1 3001\n", 2)),
            "line 3004: command 3002 (?1 3001): position outside the text of 3000 characters");
  EXPECT_EQ(tools::textpos_valid(input("?2 1 1\n", 1)),
            "line 3003: command 3001 (?2 1 1): word 1 has fewer than 1 characters");
}

// The output validator on an input, the judge's answer and an output held
// in memory, each read as the validator reads its files and standard input.
judge::verdict judged(const std::string& input, const std::string& answer,
                      const std::string& output) {
  std::istringstream in(input), judge(answer), team(output);
  return judge::judge_nearest(in, judge, team);
}

struct answer_row {
  std::string output;
  bool accepted;
  std::string why;
};

// Each row's output judged against `input` and the judge's `answer`.
template <std::size_t n>
void expect_verdicts(const std::string& input, const std::string& answer,
                     const answer_row (&rows)[n]) {
  for (const answer_row& r : rows) {
    const judge::verdict v = judged(input, answer, r.output);
    EXPECT_EQ(v.accepted, r.accepted) << r.output;
    EXPECT_FALSE(v.judge_fault) << r.output;
    EXPECT_EQ(v.why, r.why) << r.output;
  }
}

// Points 1 and 2 at one place, 3 next to them, 4 at a corner, nearer to 1
// and 2 than to 3 by one; the judge names 2, 1, 2, 1.
TEST(OutputValidator, AcceptsExactlyTheAnswersAtTheSmallestDistances) {
  const std::string input = "4\n0 0\n0 0\n1 0\n-2147483648 2147483647\n", judge = "2 1 2 1 \n";
  const answer_row rows[] = {
      {"2 1 2 1 \n", true, ""},
      {"2 1 1 2", true, ""},
      {"  2\n1\t2 1\r\n\n", true, ""},
      {"2 1" + std::string(100000, ' ') + "2 1", true, ""},
      {"2 1 2 " + std::string(100000, '1'), false,
       "point 4: '11111111111111111111...' is not a point number from 1 to 4"},
      {"2 1 2", false, "the output ends before the number for point 4"},
      {"", false, "the output ends before the number for point 1"},
      {"2 1 2 1 4", false, "more than 4 numbers: '4' follows the last"},
      {"2 1 2 1 x", false, "more than 4 numbers: 'x' follows the last"},
      {"1 1 2 3", false, "point 1 is named as its own match"},
      {"3 1 2 3", false, "point 1: point 3 is at distance 1, but point 2 is at distance 0"},
      {"2 1 2 3", false,
       "point 4: point 3 is at distance 4294967296, but point 1 is at distance 4294967295"},
      {"2 1 2 5", false, "point 4: '5' is not a point number from 1 to 4"},
      {"2 0 2 3", false, "point 2: 0 names no point, and there are other points"},
      {"2 -1 2 3", false, "point 2: '-1' is not a point number from 1 to 4"},
      {"2 01 2 3", false, "point 2: '01' is not a point number from 1 to 4"},
      {"2 1.0 2 3", false, "point 2: '1.0' is not a point number from 1 to 4"},
      {"2 1234567890123456789012345 2 3", false,
       "point 2: '12345678901234567890...' is not a point number from 1 to 4"},
      {std::string("2 \x01\xff 2 3"), false,
       "point 2: '?"
       "?' is not a point number from 1 to 4"},
  };
  expect_verdicts(input, judge, rows);
}

TEST(OutputValidator, OnePointTakesZeroAndAFaultyJudgeAnswerIsTheJudges) {
  const answer_row one[] = {
      {"0\n", true, ""},
      {" 0", true, ""},
      {"1\n", false, "point 1 has no other point, so the answer is 0, not '1'"},
      {"00\n", false, "point 1 has no other point, so the answer is 0, not '00'"},
      {"-0\n", false, "point 1 has no other point, so the answer is 0, not '-0'"},
      {"", false, "the output ends before the number for point 1"},
      {"0 0\n", false, "more than 1 number: '0' follows the last"},
  };
  expect_verdicts("1\n7 7\n", "0 \n", one);
  const std::string input = "3\n0 0\n5 0\n1 0\n";
  const judge::verdict nearer = judged(input, "2 1 1\n", "3 3 1\n");
  EXPECT_TRUE(nearer.judge_fault);
  EXPECT_EQ(nearer.why,
            "point 1: the output's point 3 at distance 1 is nearer than the judge's point 2 at "
            "distance 5");
  EXPECT_TRUE(judged(input, "1 1 1\n", "3 3 1\n").judge_fault);
}

}  // namespace
