// The stress runner: its report when two programs disagree (the seed, the
// failure's files, each one's beginning, the first difference, the shrunk
// input), the sizes and modes it asks for, refusals told from answers
// (seqcount-slow's contract, a guard's), and programs outside the process
// (tools/command.h) judged as the package judges; the comparison, the
// shrinkers and the command runner on their own. The task pairs seqcount
// with a stream function that is wrong on purpose, so the runner meets a
// disagreement without a hook in any program.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/guard.h"
#include "seqcount/seqcount.h"
#include "tools/command.h"
#include "tools/compare.h"
#include "tools/io.h"
#include "tools/options.h"
#include "tools/seqcount/agree.h"
#include "tools/seqcount/gen.h"
#include "tools/seqcount/shrink.h"
#include "tools/task.h"
#include "tools/tasks.h"
#include "tools/textpos/shrink.h"

namespace {

// Zero for every string, with a word on standard error.
int always_zero(std::istream&, std::ostream& out, std::ostream& err) {
  out << "0\n";
  err << "zero\n";
  return 0;
}

// No answer, and no refusal either.
int fails(std::istream&, std::ostream&, std::ostream&) { return 2; }

// The guard's refusal, as a program out of memory writes it.
int refuses(std::istream&, std::ostream&, std::ostream& err) {
  return common::out_of_memory(err, "refuser", "the string");
}

const tools::task wrong{{"wrong", "a", "uniform", 18},
                        tools::seqcount_gen,
                        seqcount::run_fast,
                        always_zero,
                        tools::seqcount_agree,
                        tools::seqcount_beyond,
                        tools::seqcount_judge,
                        tools::seqcount_valid,
                        tools::seqcount_shrink};

tools::stress_options options(int runs, std::uint64_t first, int min, int max,
                              std::vector<std::string> modes, std::string alphabet) {
  tools::stress_options o;
  o.runs = runs;
  o.first = first;
  o.min = min;
  o.max = max;
  o.modes = std::move(modes);
  o.alphabet = std::move(alphabet);
  return o;
}

std::string input_of(std::uint64_t seed, int size, const std::string& alphabet = "a") {
  tools::rng r(seed);
  return tools::generate(tools::seqcount_gen, r, {size, alphabet, "uniform"});
}

std::string file_text(const char* name) {
  std::string bytes;
  EXPECT_EQ(tools::read_file(name, bytes), 0) << name;
  return bytes;
}

// A report with each time it gives ("12.5 ms", "1.25 s") as T.
std::string untimed(const std::string& report) {
  std::string out;
  for (std::size_t i = 0; i < report.size();) {
    std::size_t j = i;
    while (j < report.size() && std::isdigit(static_cast<unsigned char>(report[j]))) ++j;
    const std::string_view rest = std::string_view(report).substr(j);
    if (j > i && rest.starts_with(".")) {
      std::size_t k = j + 1;
      while (k < report.size() && std::isdigit(static_cast<unsigned char>(report[k]))) ++k;
      const std::string_view unit = std::string_view(report).substr(k);
      if (unit.starts_with(" ms") || unit.starts_with(" s")) {
        out += "T";
        i = k + (unit.starts_with(" ms") ? 3 : 2);
        continue;
      }
    }
    out += report.substr(i, std::max(j, i + 1) - i);
    i = std::max(j, i + 1);
  }
  return out;
}

// What a stress run writes on standard error, its status checked.
std::string err_of(const tools::task& t, const tools::stress_options& o, int status,
                   std::string& report) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(tools::stress(t, o, report), status);
  return testing::internal::GetCapturedStderr();
}

// The runner in a fresh folder of its own, where the failure's files go.
struct folder {
  std::filesystem::path home = std::filesystem::current_path(), here;
  folder() {
    char name[] = "/tmp/stress_test.XXXXXX";
    here = mkdtemp(name);
    std::filesystem::current_path(here);
  }
  ~folder() {
    std::filesystem::current_path(home);
    std::filesystem::remove_all(here);
  }
};

TEST(Stress, AgreeingRunsAreOneLineWithTheSlowestRun) {
  tools::task right = wrong;
  right.slow = seqcount::run_slow;
  std::string report;
  EXPECT_EQ(tools::stress(right, options(5, 7, 0, 3, {"uniform"}, "a"), report), tools::exit_ok);
  const std::string head =
      "contest-stress: wrong: 5 runs agree (seeds 7..11, sizes 0..3, slowest run T at seed ";
  const std::string line = untimed(report);
  ASSERT_TRUE(line.starts_with(head) && line.ends_with(")\n")) << report;
  const int seed = std::stoi(line.substr(head.size()));
  EXPECT_TRUE(seed >= 7 && seed <= 11) << report;
  EXPECT_EQ(tools::stress(right, options(1, 4, 0, 2, {"uniform"}, "a"), report), tools::exit_ok);
  EXPECT_EQ(
      untimed(report),
      "contest-stress: wrong: 1 run agrees (seeds 4..4, sizes 2..2, slowest run T at seed 4)\n");
}

// Sizes 0, 0, 1, 2, 3 over seeds 7..11: the empty string agrees (0), the
// first string of one 'a' (seed 9) does not, and no smaller input fails.
TEST(Stress, ADisagreementIsWrittenAndReported) {
  folder f;
  std::string report;
  EXPECT_EQ(tools::stress(wrong, options(5, 7, 0, 3, {"uniform"}, "a"), report),
            tools::exit_negative);
  EXPECT_EQ(untimed(report),
            "contest-stress: wrong: standard output differs at seed 9 (size 1, mode uniform)\n"
            "--- input (2 bytes, stress-fail.in)\na\n"
            "--- fast output (2 bytes, stress-fail.out)\n1\n"
            "--- slow output (2 bytes, stress-fail.ans)\n0\n"
            "--- fast standard error (0 bytes)\n"
            "--- slow standard error (5 bytes)\nzero\n"
            "--- exit status: fast 0, slow 0\n"
            "--- no smaller input fails the same way in 0 runs (T)\n");
  EXPECT_EQ(file_text("stress-fail.in"), "a\n");
  EXPECT_EQ(file_text("stress-fail.out"), "1\n");
  EXPECT_EQ(file_text("stress-fail.ans"), "0\n");
  EXPECT_FALSE(std::filesystem::exists("stress-fail.min.in"));
}

// A failing input is shrunk as long as a smaller one fails: of 40 letters
// a and b, every one with an a fails, down to "a" alone.
TEST(Stress, AFailingInputIsShrunkBesideTheOriginal) {
  folder f;
  std::string report;
  EXPECT_EQ(tools::stress(wrong, options(1, 3, 0, 40, {"uniform"}, "ab"), report),
            tools::exit_negative);
  EXPECT_EQ(file_text("stress-fail.in"), input_of(3, 40, "ab"));
  EXPECT_EQ(file_text("stress-fail.min.in"), "a\n");
  EXPECT_EQ(file_text("stress-fail.min.out"), "1\n");
  EXPECT_EQ(file_text("stress-fail.min.ans"), "0\n");
  const std::string shown = untimed(report);
  const std::size_t shrunk = shown.find("\n--- shrunk in ");
  ASSERT_NE(shrunk, std::string::npos) << report;
  EXPECT_NE(shown.find(" runs (T): standard output differs\n"
                       "--- input (2 bytes, stress-fail.min.in)\na\n",
                       shrunk),
            std::string::npos)
      << report;
}

// What reaches the terminal is each file's beginning; the files are whole.
TEST(Stress, TheReportShowsTheBeginningOfLargeFiles) {
  folder f;
  std::string report;
  tools::stress_options o = options(1, 2, 0, 5000, {"uniform"}, "a");
  o.shrink = 0;
  EXPECT_EQ(tools::stress(wrong, o, report), tools::exit_negative);
  EXPECT_EQ(file_text("stress-fail.in"), std::string(5000, 'a') + "\n");
  EXPECT_EQ(report.find("--- input (5001 bytes, stress-fail.in)\n" + std::string(1024, 'a') +
                        "\n[3977 more bytes]\n--- fast output"),
            report.find("--- input"))
      << report;
  EXPECT_LT(report.size(), std::size_t{2000});
  EXPECT_NE(report.find("--- not shrunk (--shrink 0)\n"), std::string::npos);
}

// Each file is made anew and renamed into place: a link planted under its
// name is replaced, never written through, and an earlier failure's files
// are named as replaced (its smallest ones, which would not be this
// failure's, removed). A name that cannot be written is a failure of the
// system's, said in one line, and the report says so.
TEST(Stress, TheFilesReplaceWhatIsThereSayingSo) {
  folder f;
  ASSERT_EQ(tools::write_file("target", "kept\n"), 0);
  std::filesystem::create_symlink("target", "stress-fail.in");
  ASSERT_EQ(tools::write_file("stress-fail.min.in", "old\n"), 0);
  std::string report;
  EXPECT_EQ(tools::stress(wrong, options(5, 7, 0, 3, {"uniform"}, "a"), report),
            tools::exit_negative);
  EXPECT_EQ(file_text("target"), "kept\n");
  EXPECT_FALSE(std::filesystem::is_symlink("stress-fail.in"));
  EXPECT_EQ(file_text("stress-fail.in"), "a\n");
  EXPECT_FALSE(std::filesystem::exists("stress-fail.min.in"));
  EXPECT_NE(report.find("\n--- replaced an earlier failure's stress-fail.in, stress-fail.min.in "
                        "(removed)\n"),
            std::string::npos)
      << report;
  std::filesystem::remove("stress-fail.ans");
  std::filesystem::create_directory("stress-fail.ans");
  EXPECT_EQ(err_of(wrong, options(5, 7, 0, 3, {"uniform"}, "a"), tools::exit_system, report),
            "contest-stress: cannot write stress-fail.ans: Is a directory\n");
  EXPECT_NE(report.find("--- slow output (2 bytes, not written)\n0\n"), std::string::npos)
      << report;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    EXPECT_FALSE(entry.path().filename().string().starts_with("stress-fail.ans."))
        << entry.path() << " is left over";
  }
}

// What the generator is asked for, run by run.
std::vector<std::pair<int, std::string>> asked;
void recorded(tools::rng&, const tools::gen_options& g, tools::sink& s) {
  asked.emplace_back(g.size, g.mode);
  tools::put(s, 'a');
}

TEST(Stress, TurnsThroughTheModesWithSizesFromTheLeastToTheLargest) {
  tools::task t = wrong;
  t.gen = recorded;
  t.slow = seqcount::run_slow;
  struct row {
    int runs, min, max;
    std::vector<std::string> modes;
    std::vector<std::pair<int, std::string>> want;
  };
  const row rows[] = {
      {7,
       0,
       3,
       {"x", "y", "z"},
       {{0, "x"}, {0, "y"}, {1, "z"}, {1, "x"}, {2, "y"}, {2, "z"}, {3, "x"}}},
      {1, 0, 1000, {"x", "y"}, {{1000, "x"}}},
      {2, 0, 5, {"x"}, {{0, "x"}, {5, "x"}}},
      {3, 0, 2147483647, {"x", "y"}, {{0, "x"}, {1073741823, "y"}, {2147483647, "x"}}},
      {4, 1, 4, {"x"}, {{1, "x"}, {2, "x"}, {3, "x"}, {4, "x"}}},
      {3, 2147483646, 2147483647, {"x"}, {{2147483646, "x"}, {2147483646, "x"}, {2147483647, "x"}}},
  };
  for (const row& r : rows) {
    asked.clear();
    std::string report;
    EXPECT_EQ(tools::stress(t, options(r.runs, 1, r.min, r.max, r.modes, "a"), report),
              tools::exit_ok);
    EXPECT_EQ(asked, r.want) << r.runs << " runs from " << r.min << " to " << r.max;
  }
}

// seqcount-slow's refusal is its exact line for a token longer than the
// limit it names, with nothing on standard output and status 1.
TEST(seqcount, SlowsRefusalIsToldFromAFailure) {
  const std::string line =
      "seqcount-slow: the string has 31 characters, more than the limit of 30\n";
  const std::string a31(31, 'a');
  struct row {
    std::string input;
    tools::run_result slow;
    bool beyond;
  };
  const row rows[] = {
      {a31 + "\n", {1, "", line}, true},
      {"  " + a31 + " b\n", {1, "", line}, true},
      {"\t\v\f\r" + a31 + "\n", {1, "", line}, true},
      {a31, tools::run(seqcount::run_slow, a31), true},
      {a31 + "a", {1, "", line}, false},  // the length named is not the token's
      {a31, {0, "", line}, false},
      {a31, {1, "5\n", line}, false},
      {a31, {1, "", "seqcount-slow: out of memory for the string\n"}, false},
      {a31,
       {1, "", "seqcount-slow: the string has 31 characters, more than the limit of 31\n"},
       false},
      {a31, {1, "", line.substr(0, line.size() - 1)}, false},
  };
  for (const row& r : rows)
    EXPECT_EQ(tools::seqcount_beyond(r.input, r.slow), r.beyond) << r.slow.err;

  tools::task t = wrong;
  t.slow = seqcount::run_slow;
  std::string report;
  EXPECT_EQ(tools::stress(t, options(3, 1, 0, 62, {"uniform"}, "a"), report), tools::exit_ok);
  EXPECT_TRUE(
      report.starts_with("contest-stress: wrong: 1 run agrees, 2 beyond the slow "
                         "program's limit (seeds 1..3, sizes 0..62, "))
      << report;
}

// A guard's refusal is its one line and status 1; only that.
TEST(Stress, AGuardsRefusalIsToldFromAnAnswer) {
  struct row {
    tools::run_result r;
    std::string line;
  };
  const row rows[] = {
      {{1, "", "nearest: out of memory for 3 points\n"}, "nearest: out of memory for 3 points"},
      {{1, "", "x: cannot read standard input: Is a directory\n"},
       "x: cannot read standard input: Is a directory"},
      {{1, "", "x: cannot write standard output: No space left on device\n"},
       "x: cannot write standard output: No space left on device"},
      {{0, "", "nearest: out of memory for 3 points\n"}, ""},
      {{2, "", "nearest: out of memory for 3 points\n"}, ""},
      {{1, "", "nearest: out of memory for 3 points"}, ""},
      {{1, "", "a b: out of memory for 3 points\n"}, ""},
      {{1, "", "nearest: out of memory for 3 points\nmore\n"}, ""},
      {{1, "", "seqcount-slow: the string has 31 characters, more than the limit of 30\n"}, ""},
      {{1, "", ": out of memory for it\n"}, ""},
  };
  for (const row& r : rows) EXPECT_EQ(tools::refusal_of(r.r), r.line) << r.r.err;
  EXPECT_EQ(tools::refusal_of(tools::run(refuses, "")), "refuser: out of memory for the string");
}

// A program that refuses is no verdict, whichever side it is on: one line,
// the system's status, no report.
TEST(Stress, ARefusalIsNoVerdict) {
  folder f;
  for (const bool fast : {true, false}) {
    tools::task t = wrong;
    (fast ? t.fast : t.slow) = refuses;
    std::string report;
    EXPECT_EQ(err_of(t, options(3, 1, 2, 4, {"uniform"}, "a"), tools::exit_system, report),
              "contest-stress: out of memory for a run of size 2 (refuser: out of memory for the "
              "string)\n");
    EXPECT_EQ(report, "");
    tools::stress_options o = options(1, 1, 2, 2, {"uniform"}, "a");
    o.program = "cat";
    const std::string err = err_of(t, o, fast ? tools::exit_system : tools::exit_negative, report);
    if (fast) {
      EXPECT_NE(err.find("(refuser: out of memory for the string)"), std::string::npos);
      EXPECT_FALSE(std::filesystem::exists("stress-fail.in"));
    }
  }
  // A command that refuses as the project's programs do, whichever it is.
  tools::stress_options o = options(1, 1, 2, 2, {"uniform"}, "a");
  const std::string refusal = "echo 'x: out of memory for the text' >&2; exit 1";
  struct row {
    std::string* command;
    std::string err;
  };
  const row rows[] = {
      {&o.program,
       "contest-stress: out of memory for a run of size 2 (x: out of memory for the text)\n"},
      {&o.reference,
       "contest-stress: out of memory for a run of size 2 (x: out of memory for the text)\n"},
      {&o.gen,
       "contest-stress: out of memory for a run of size 2 (x: out of memory for the text)\n"},
  };
  for (const row& r : rows) {
    o.program = o.reference = o.gen = "";
    o.program = "cat";
    *r.command = refusal;
    std::string report;
    EXPECT_EQ(err_of(wrong, o, tools::exit_system, report), r.err) << *r.command;
  }
  o.program = "echo 'x: cannot write standard output: No space left on device' >&2; exit 1";
  o.reference = o.gen = "";
  std::string report;
  EXPECT_EQ(err_of(wrong, o, tools::exit_system, report),
            "contest-stress: a run of size 2 refused (x: cannot write standard output: No space "
            "left on device)\n");
}

// A program outside the process stands where the slow one would, judged
// against the fast one by tokens (or bytes with exact).
TEST(Stress, AProgramIsJudgedAsThePackageJudges) {
  folder f;
  tools::stress_options o = options(3, 7, 1, 3, {"uniform"}, "a");
  o.program = "echo 2; echo note >&2";
  std::string report;
  EXPECT_EQ(tools::stress(wrong, o, report), tools::exit_negative);
  EXPECT_EQ(untimed(report),
            "contest-stress: wrong: the program: token 1 (line 1) is '2', expected '1' at seed "
            "7 (size 1, mode uniform)\n"
            "--- input (2 bytes, stress-fail.in)\na\n"
            "--- program output (2 bytes, stress-fail.out)\n2\n"
            "--- fast output (2 bytes, stress-fail.ans)\n1\n"
            "--- program standard error (5 bytes)\nnote\n"
            "--- fast standard error (0 bytes)\n"
            "--- exit status: program 0, fast 0\n"
            "--- no smaller input fails the same way in 0 runs (T)\n");
  struct row {
    std::string command;
    tools::compare how;
    int status;
    std::string line;
  };
  const row rows[] = {
      {"read s; echo ${#s}", tools::compare::tokens, tools::exit_ok, " runs agree "},
      {"read s; printf ' %s \\r\\n\\n' ${#s}", tools::compare::tokens, tools::exit_ok,
       " runs agree "},
      {"read s; printf ' %s \\r\\n\\n' ${#s}", tools::compare::exact, tools::exit_negative,
       "the program: line 1 is ' 1 \\r', expected '1' at seed 7"},
      {"read s; echo ${#s}; echo 1", tools::compare::tokens, tools::exit_negative,
       "the program: token 2 (line 2) '1' is past the 1 token expected"},
      {"exit 4", tools::compare::tokens, tools::exit_negative, "the program: exit status 4 at"},
  };
  for (const row& r : rows) {
    o.program = r.command;
    o.how = r.how;
    EXPECT_EQ(tools::stress(wrong, o, report), r.status) << r.command;
    EXPECT_NE(report.find(r.line), std::string::npos) << report;
  }
  o.how = tools::compare::tokens;
  o.program = "sleep 10";
  o.time_limit = 50;
  EXPECT_EQ(tools::stress(wrong, o, report), tools::exit_negative);
  EXPECT_NE(report.find("--- exit status: program killed at the time limit of 0.05 s, fast 0\n"
                        "--- not shrunk (each run as long as this one)\n"),
            std::string::npos)
      << report;
}

// Two commands compared, the inputs a third one's: called as "GEN SEED
// SIZE"; a reference or generator that does not answer, or an input not
// well-formed, stops the run with one line, the system's status.
TEST(Stress, AReferenceAndAGeneratorOfTheSettersOwn) {
  folder f;
  tools::stress_options o = options(3, 7, 1, 3, {""}, "");
  o.gen = "g() { echo \"$1 $2\" >> asked; echo ab; }; g";
  o.program = "echo 2";
  o.reference = "read s; echo ${#s}";
  std::string report;
  EXPECT_EQ(tools::stress(wrong, o, report), tools::exit_ok) << report;
  EXPECT_EQ(file_text("asked"), "7 1\n8 2\n9 3\n");
  EXPECT_TRUE(report.starts_with("contest-stress: wrong: 3 runs agree (seeds 7..9, sizes 1..3, "))
      << report;
  struct row {
    std::string gen, reference, err;
  };
  const row rows[] = {
      {"echo ab #", "exit 5",
       "contest-stress: the reference did not answer at seed 7 (size 1): exit status 5\n"},
      {"exit 6 #", "cat",
       "contest-stress: the generator did not answer at seed 7 (size 1): exit status 6\n"},
      {"echo aB #", "cat",
       "contest-stress: the generator's input at seed 7 (size 1) is not well-formed: line 1: "
       "expected a line feed, found 'B'\n"},
  };
  for (const row& r : rows) {
    o.gen = r.gen;
    o.reference = r.reference;
    EXPECT_EQ(err_of(wrong, o, tools::exit_system, report), r.err) << r.gen;
  }
  // The fast program as the reference, when it does not answer.
  tools::task t = wrong;
  t.fast = fails;
  o.gen = o.reference = "";
  o.modes = {"uniform"};
  o.alphabet = "a";
  EXPECT_EQ(err_of(t, o, tools::exit_system, report),
            "contest-stress: the fast program did not answer at seed 7 (size 1, mode uniform): "
            "exit status 2\n");
}

TEST(StressCompare, NamesTheFirstDifferenceWithBothValues) {
  struct row {
    std::string got, want;
    tools::compare how;
    std::string why;
  };
  using tools::compare;
  const std::string long_token(30, '7');
  const row rows[] = {
      {"1 2\n", "1 2\n", compare::tokens, ""},
      {" 1\t\r\n2 \v\f", "1 2\n", compare::tokens, ""},
      {"", "", compare::tokens, ""},
      {"1 3\n", "1 2\n", compare::tokens, "token 2 (line 1) is '3', expected '2'"},
      {"1\n\n2 4", "1 2 3", compare::tokens, "token 3 (line 3) is '4', expected '3'"},
      {"1 2", "1 2 3", compare::tokens, "the output ends before token 3, expected '3'"},
      {"1 2 3 4", "1 2", compare::tokens, "token 3 (line 1) '3' is past the 2 tokens expected"},
      {"5", "", compare::tokens, "token 1 (line 1) '5' is past the 0 tokens expected"},
      {"12", "1", compare::tokens, "token 1 (line 1) is '12', expected '1'"},
      {"1", "12", compare::tokens, "token 1 (line 1) is '1', expected '12'"},
      {long_token + "8", long_token, compare::tokens,
       "token 1 (line 1) is '77777777777777777777...', expected '77777777777777777777...'"},
      {"01", "1", compare::tokens, "token 1 (line 1) is '01', expected '1'"},
      {"1 2\n", "1 2\n", compare::exact, ""},
      {"1 2 \n", "1 2\n", compare::exact, "line 1 is '1 2 ', expected '1 2'"},
      {"1\r\n", "1\n", compare::exact, "line 1 is '1\\r', expected '1'"},
      {"1\n2", "1\n2\n", compare::exact, "line 2 has no line feed at its end"},
      {"1\n2\n", "1\n2", compare::exact,
       "line 2 ends with a line feed, which the expected output does not have"},
      {"1\n", "1\n2\n", compare::exact, "the output ends before line 2, expected '2'"},
      {"1\n2\n3\n", "1\n", compare::exact, "line 2 '2' is past the 1 line expected"},
      {"\x01\n", "1\n", compare::exact, "line 1 is '\\x01', expected '1'"},
      {long_token + long_token, long_token + long_token + "\n", compare::exact,
       "line 1 has no line feed at its end"},
  };
  for (const row& r : rows) {
    tools::internal::held got(r.got), want(r.want);
    EXPECT_EQ(tools::same_answer("", got, want, r.how), r.why) << r.got << " against " << r.want;
  }
}

TEST(StressShrink, RemovalsGoFromHalvesToSingleItems) {
  std::vector<std::pair<std::size_t, std::size_t>> seen;
  std::size_t from = 0, count = 0;
  for (std::size_t k = 0; tools::removal(5, k, from, count); ++k) seen.emplace_back(from, count);
  const std::vector<std::pair<std::size_t, std::size_t>> want = {
      {0, 3}, {3, 2}, {0, 2}, {2, 2}, {4, 1}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}};
  EXPECT_EQ(seen, want);
  for (const std::size_t n : {0u, 1u, 2u, 7u, 64u, 1000u}) {
    std::size_t k = 0;
    while (tools::removal(n, k, from, count)) ++k;
    EXPECT_EQ(k, tools::removals(n)) << n;
  }
}

// The driver takes a candidate only while it fails, shortlex smaller each
// time, and stops at the time given.
TEST(StressShrink, TheDriverEndsOnTheLeastFailingCandidate) {
  const auto two_bs = [](const std::string& s) { return std::count(s.begin(), s.end(), 'b') >= 2; };
  const auto later = std::chrono::steady_clock::now() + std::chrono::hours(1);
  const tools::shrunk s = tools::shrink_input(tools::seqcount_shrink, tools::seqcount_valid,
                                              "cabzbzbab\n", later, two_bs);
  EXPECT_EQ(s.input, "bb\n");
  EXPECT_GT(s.taken, 0);
  EXPECT_GE(s.runs, s.taken);
  EXPECT_FALSE(s.stopped);
  const tools::shrunk none =
      tools::shrink_input(tools::seqcount_shrink, tools::seqcount_valid, "cabzbzbab\n",
                          std::chrono::steady_clock::now(), two_bs);
  EXPECT_EQ(none.input, "cabzbzbab\n");
  EXPECT_TRUE(none.stopped);
  // An input not well-formed is cut as lines and bytes.
  const tools::shrunk cut = tools::shrink_input(tools::seqcount_shrink, tools::seqcount_valid,
                                                "x\nbb B\n", later, two_bs);
  EXPECT_EQ(cut.input, "bb");
}

// Every candidate of a well-formed input of each task is well-formed: the
// inputs of every mode inside the statement, at small sizes.
TEST(StressShrink, AWellFormedInputStaysWellFormed) {
  for (std::size_t i = 0; i < std::size(tools::task_infos); ++i) {
    const tools::task& t = tools::task_of(i);
    const std::vector<std::string> outside = tools::split_modes(t.info.unchecked);
    for (const std::string& mode : tools::split_modes(t.info.modes)) {
      if (std::count(outside.begin(), outside.end(), mode) > 0) continue;
      for (const int size : {t.info.least, 3, 12}) {
        tools::rng r(static_cast<std::uint64_t>(size) + 5);
        const std::string input =
            tools::generate(t.gen, r, {size, std::string(t.info.alphabet), mode});
        ASSERT_EQ(t.valid(input), "") << input;
        std::string candidate;
        for (std::size_t k = 0; t.shrink(input, k, candidate); ++k) {
          EXPECT_EQ(t.valid(candidate), "")
              << t.info.name << " " << mode << " candidate " << k << " of\n"
              << input << "is\n"
              << candidate;
        }
      }
    }
  }
}

// A textpos candidate is replayed on the text, each position clamped into
// it and a query with nothing to name left out.
TEST(StressShrink, TextposPositionsFollowTheShrunkText) {
  const std::string input = "1 3\nab\n+ 3 c\n?1 3\n- 1\n";
  struct row {
    std::string input;
    std::size_t k;
    std::string candidate;
  };
  const row rows[] = {
      {input, 0, "1 1\nab\n- 1\n"},                        // the first two commands out
      {input, 2, "1 2\nab\n?1 2\n- 1\n"},                  // + 3 c out: ?1 3 is past the text's end
      {input, 5, "0 3\n\n+ 1 c\n?1 1\n- 1\n"},             // the word out
      {input, 6, "1 3\nb\n+ 2 c\n?1 2\n- 1\n"},            // a letter out
      {input, 8, "1 3\nab\n+ 1 c\n?1 3\n- 1\n"},           // + 3 c at 1
      {"1 3\na\n+ 2 b\n- 1\n?1 1\n", 2, "1 1\na\n- 1\n"},  // ?1 1 has nothing to name
  };
  for (const row& r : rows) {
    std::string candidate;
    ASSERT_TRUE(tools::textpos_shrink(r.input, r.k, candidate)) << r.k;
    EXPECT_EQ(candidate, r.candidate) << r.k;
  }
}

std::string output_of(const tools::command_run& c) {
  std::string out;
  EXPECT_EQ(tools::file_head(c.out.fd, static_cast<std::size_t>(c.out_bytes), out), 0);
  return out;
}

tools::command_run run_of(const std::string& command, const std::string& input, int limit = 10000,
                          std::uint64_t most = tools::command_output_most) {
  tools::command_run c;
  const char* what = nullptr;
  EXPECT_EQ(tools::run_command(command, input, limit, most, c, what), 0) << what;
  return c;
}

// Far more than a pipe holds on both outputs at once, and the input, pass:
// no side waits for the other; of standard error its beginning is kept.
TEST(Command, TakesBothOutputsTogether) {
  std::string input(3 << 20, 'x');
  for (std::size_t i = 0; i < input.size(); i += 97) input[i] = '\n';
  const tools::command_run c = run_of("tee /dev/stderr", input);
  EXPECT_EQ(c.status, 0);
  EXPECT_EQ(c.out_bytes, input.size());
  EXPECT_EQ(output_of(c), input);
  EXPECT_EQ(c.err_bytes, input.size());
  EXPECT_EQ(c.err, input.substr(0, tools::command_err_kept));
}

TEST(Command, TellsHowTheProgramEnded) {
  struct row {
    std::string command;
    int status, signal;
    bool timed_out;
  };
  const row rows[] = {
      {"exit 3", 3, 0, false},
      {"read line; test \"$line\" = in", 0, 0, false},
      {"kill -SEGV $$", 0, SIGSEGV, false},
      {"sleep 10", 0, SIGKILL, true},
      {"exec > /dev/null 2>&1; sleep 10", 0, SIGKILL, true},  // outputs closed, still running
      {"sleep 10 & echo started", 0, 0, false},               // done when the shell is
  };
  for (const row& r : rows) {
    const tools::command_run c = run_of(r.command, "in\n", 200);
    EXPECT_EQ(c.status, r.status) << r.command;
    EXPECT_EQ(c.signal, r.signal) << r.command;
    EXPECT_EQ(c.timed_out, r.timed_out) << r.command;
    EXPECT_FALSE(c.too_much) << r.command;
  }
}

// Whether process `pid` runs: it is there and not a zombie, which the
// process it was left to may be slow to reap.
bool running(const std::string& pid) {
  std::string stat;
  if (tools::read_file(("/proc/" + pid + "/stat").c_str(), stat) != 0) return false;
  const std::size_t paren = stat.rfind(')');
  return paren != std::string::npos && stat.substr(paren + 2, 1) != "Z";
}

// What the program started is killed with it.
TEST(Command, LeavesNoProcessBehind) {
  const tools::command_run c = run_of("sleep 30 & echo $!", "");
  const std::string out = output_of(c), pid = out.substr(0, out.find('\n'));
  ASSERT_FALSE(pid.empty());
  bool left = true;
  for (int i = 0; i < 200 && (left = running(pid)); ++i) ::usleep(10000);
  EXPECT_FALSE(left) << "process " << pid << " runs on";
}

// A program that writes without end is killed once an output passes the
// bound, whatever the time limit.
TEST(Command, EndsAnOutputPastItsBound) {
  for (const char* command : {"yes", "yes >&2"}) {
    const tools::command_run c = run_of(command, "", 10000, 1 << 20);
    EXPECT_TRUE(c.too_much) << command;
    EXPECT_FALSE(c.timed_out) << command;
    EXPECT_EQ(c.signal, SIGKILL) << command;
    EXPECT_GT(command[3] == 0 ? c.out_bytes : c.err_bytes, std::uint64_t{1} << 20) << command;
  }
}

}  // namespace
