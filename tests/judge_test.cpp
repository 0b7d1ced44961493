// The validators a problem package runs: each input validator's verdict and
// first violation on inputs a judge must accept or refuse, and the nearest
// output validator's judgement of contestants' answers beside the checker's.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "judge/nearest_output.h"
#include "nearest/points.h"
#include "tests/reference/nearest_brute.h"
#include "tools/nearest/agree.h"
#include "tools/nearest/valid.h"
#include "tools/task_list.h"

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

// The bytes of the file at `path`, gone afterwards; empty when there is none.
std::string slurp(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(file)), {});
  std::remove(path.c_str());
  return bytes;
}

// The tables of judge/ in the edge tables' spelling (judge/README.md), as
// judge/table.py, their one reader, expands them into TABLES/TASK-TABLE: a
// row is its name, its verdict and its pieces, each piece's repeat written
// out; a rejection's verdict carries what the judge must say. The expanded
// file holds each row as a line "NAME ACCEPT COUNT LENGTH...", a line of the
// rejection's words, then the pieces' bytes back to back.
struct table_row {
  std::string name;
  bool accept = false;
  std::string said;  // for a rejection
  std::vector<std::string> pieces;
};

std::vector<table_row> read_rows(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file) << "cannot read " << path;
  std::vector<table_row> rows;
  for (std::string head; std::getline(file, head);) {
    std::istringstream fields(head);
    table_row r;
    std::size_t count = 0;
    fields >> r.name >> r.accept >> count;
    std::getline(file, r.said);
    for (std::size_t k = 0; k < count; ++k) {
      std::size_t length = 0;
      fields >> length;
      r.pieces.emplace_back(length, '\0');
      file.read(r.pieces.back().data(), static_cast<std::streamsize>(length));
    }
    EXPECT_TRUE(fields && file) << path << ": " << head;
    rows.push_back(std::move(r));
  }
  EXPECT_FALSE(rows.empty()) << path;
  return rows;
}

// A built validator, `command` in its folder, on `input` as its standard
// input: its exit status and standard error. Its files are named after
// `files`, apart for each test, which ctest may run side by side.
std::pair<int, std::string> run_validator(const std::string& files, const std::string& command,
                                          const std::string& input) {
  const std::string in = files + ".in", err = files + ".err";
  std::ofstream(in, std::ios::binary) << input;
  const int status = std::system((VALIDATORS "/" + command + " < " + in + " 2> " + err).c_str());
  std::remove(in.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(err)};
}

// The edge tables judge/TASK/edges.txt: for every bound and layout rule of
// the statements an input just inside and one just outside, as data (the
// 2025-09 package ships the rejected ones as invalid inputs), the input the
// pieces joined and a rejection's words the line of its first violation.
// Each case is judged by the built validator program, the interface a judge
// runs: 42 and nothing on standard error, or 43 and one line naming that
// line, the validator function's words. Only the verdicts and line numbers
// are pinned, not the rest of the words. The large cases (over 1 MiB: the
// counts and the text at their bounds) are not judged twice: the program
// alone, so that the suite stays quick.
void expect_edges(const std::string& task, std::string (*valid)(const std::string&)) {
  for (const table_row& e : read_rows(TABLES "/" + task + "-edges")) {
    std::string input;
    for (const std::string& p : e.pieces) input += p;
    const std::string line = e.accept ? "" : "line " + e.said + ": ";
    const auto [status, said] = run_validator("edges-" + task, task + "-input-validator", input);
    EXPECT_EQ(status, e.accept ? 42 : 43) << e.name;
    EXPECT_EQ(said.substr(0, line.size()), line) << e.name << ": " << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), e.accept ? 0 : 1) << e.name;
    if (input.size() <= (1 << 20)) {
      EXPECT_EQ(said, valid(input) + (e.accept ? "" : "\n")) << e.name;
    }
  }
}

// Every task of the registry, with its validator function.
struct task_validator {
  const char* task;
  std::string (*valid)(const std::string&);
};
#define TEST_VALIDATED(task, ...) {#task, tools::task##_valid},
const task_validator tasks[] = {TOOLS_TASKS(TEST_VALIDATED)};
#undef TEST_VALIDATED

TEST(InputValidator, EveryTasksEdges) {
  for (const task_validator& t : tasks) {
    SCOPED_TRACE(t.task);
    expect_edges(t.task, t.valid);
  }
}

// judge/nearest/outputs.txt, the output validator's own cases, which the
// 2025-09 package ships: each judged by the built validator as a judge runs
// it, the brute force's answer as the judge's (42, or 43 with the row's
// words as judgemessage.txt's one line, and nothing on standard error, which
// is for judging errors), and by contest-check's default, the token rule, in
// the same words. Where the output is in the programs' layout (each of the
// n numbers followed by one space, then a line feed) the exact rule
// (contest-check --exact) judges it in those words too.
bool programs_layout(const std::string& output, std::size_t n) {
  std::size_t numbers = 0;
  for (std::size_t at = 0; at < output.size(); ++numbers) {
    const std::size_t end = output.find_first_of(" \t\n\v\f\r", at);
    if (end == at || end == std::string::npos || output[end] != ' ') return false;
    at = end + 1;
    if (output.compare(at, std::string::npos, "\n") == 0) return numbers + 1 == n;
  }
  return false;
}

TEST(Answers, OutputValidatorCasesAreJudgedAsTheirRowsSay) {
  for (const table_row& r : read_rows(TABLES "/nearest-outputs")) {
    ASSERT_EQ(r.pieces.size(), 2u) << r.name;
    const std::string &input = r.pieces[0], &output = r.pieces[1];
    ASSERT_EQ(tools::nearest_valid(input), "") << r.name;
    std::istringstream in(input);
    const std::vector<nearest::point> a = nearest::read_points(in, nearest::read_count(in));
    std::ofstream("outputs.in", std::ios::binary) << input;
    std::ofstream("outputs.ans", std::ios::binary) << reference::nearest_brute(a);
    std::filesystem::create_directory("outputs-feedback");
    const auto [status, said] = run_validator(
        "outputs-team", "nearest-output-validator outputs.in outputs.ans outputs-feedback", output);
    EXPECT_EQ(status, r.accept ? 42 : 43) << r.name;
    EXPECT_EQ(said, "") << r.name;
    EXPECT_EQ(slurp("outputs-feedback/judgemessage.txt"), r.accept ? "" : r.said + "\n") << r.name;
    EXPECT_EQ(tools::nearest_check(input, output, tools::layout::tokens), r.said) << r.name;
    if (programs_layout(output, a.size())) {
      EXPECT_EQ(tools::nearest_check(input, output, tools::layout::exact), r.said) << r.name;
    }
  }
  std::remove("outputs.in");
  std::remove("outputs.ans");
  std::filesystem::remove("outputs-feedback");
}

// The checker's own table of tools/nearest/answer.h: what only contest-check
// tells apart, the programs' layout (--exact) beside the token rule, tokens
// too long to spell as one piece in outputs.txt, and inputs no judge gives.
// Each row's output is judged under both rules and, where the input is one a
// judge gives, by the output validator (the token rule, the brute force's
// answer as the judge's), which must agree with the checker's token verdict
// word for word.
struct answer_row {
  std::string input, output;
  std::string exact, tokens;  // the fault under each rule; empty: accepted
};

constexpr const char* sample = "3\n9 9\n0 0\n1 1\n";
constexpr const char* one = "1\n7 7\n";

const answer_row answer_rows[] = {
    {sample, "3 3 2\n", "the number of point 3 is not followed by a space", ""},
    {sample, "3 3 2 ", "no line feed after the last number", ""},
    {sample, "3 3 2 \r\n", "no line feed after the last number", ""},
    {sample, "3 3 2 \n\n", "bytes after the line feed", ""},
    {sample, " 3 3 2 \n", "point 1: expected a number, found a space", ""},
    {sample, "3  3 2 \n", "point 2: expected a number, found a space", ""},
    {sample, "3 \n3 2 \n", "point 2: expected a number, found a line feed", ""},
    {sample, "3 \t3 2 \n", "point 2: expected a number, found byte 9", ""},
    {sample, "3\t3 2 \n", "the number of point 1 is not followed by a space", ""},
    {sample, "3 3 ", "the output ends before the number of point 3",
     "the output ends before the number of point 3"},
    {sample, "3 3" + std::string(100000, ' ') + "2", "point 3: expected a number, found a space",
     ""},
    {sample, "3 3 " + std::string(100000, '2') + " \n",
     "point 3: '22222222222222222222...' is not a point number from 1 to 3",
     "point 3: '22222222222222222222...' is not a point number from 1 to 3"},
    {sample, "3 3 " + std::string(100000, '2'), "the number of point 3 is not followed by a space",
     "point 3: '22222222222222222222...' is not a point number from 1 to 3"},
    {one, "0\n", "the number of point 1 is not followed by a space", ""},
    {one, " 0", "point 1: expected a number, found a space", ""},
    // Inputs only the checker meets, read as the programs read them.
    {"0\n", "\n", "", ""},
    {"0\n", "", "no line feed after the last number", ""},
    {"-4\n", " \n", "no line feed after the last number", ""},
    {"", "\n", "", ""},
    {"2 0 0 1", "2 1 \n", "", ""},
};

// The output validator's verdict, each part read from memory as the
// validator reads its files and standard input.
tools::nearest_verdict validated(const std::string& input, const std::string& answer,
                                 const std::string& output) {
  std::stringbuf in(input), judge(answer), team(output);
  const std::vector<nearest::point> a = judge::read_input(in);
  return judge::judge_nearest(a, judge::read_answer(judge, a.size()), team);
}

TEST(Answers, CheckerAndOutputValidatorJudgeOneTable) {
  for (const answer_row& r : answer_rows) {
    const std::string row = r.input + "/" + r.output;
    EXPECT_EQ(tools::nearest_check(r.input, r.output, tools::layout::exact), r.exact) << row;
    EXPECT_EQ(tools::nearest_check(r.input, r.output, tools::layout::tokens), r.tokens) << row;
    if (!tools::nearest_valid(r.input).empty()) continue;
    std::istringstream in(r.input);
    const std::string brute =
        reference::nearest_brute(nearest::read_points(in, nearest::read_count(in)));
    const tools::nearest_verdict v = validated(r.input, brute, r.output);
    EXPECT_EQ(v.accepted, r.tokens.empty()) << row;
    EXPECT_FALSE(v.judge_fault) << row;
    EXPECT_EQ(v.why, r.tokens) << row;
  }
}

// A judge's answer that names no other point, or a farther one than the
// output's, is the judge's fault, not the contestant's.
TEST(Answers, AFaultyJudgeAnswerIsTheJudges) {
  const std::string input = "3\n0 0\n5 0\n1 0\n";
  const tools::nearest_verdict nearer = validated(input, "2 1 1\n", "3 3 1\n");
  EXPECT_TRUE(nearer.judge_fault);
  EXPECT_EQ(nearer.why,
            "point 1: the output's point 3 at distance 1 is nearer than the judge's point 2 at "
            "distance 5");
  for (const char* answer : {"1 1 1\n", "3 x 1\n", "3 1\n"}) {
    const tools::nearest_verdict v = validated(input, answer, "3 3 1\n");
    EXPECT_TRUE(v.judge_fault) << answer;
    EXPECT_FALSE(v.accepted) << answer;
  }
}

}  // namespace
