// The stress runner: its report when two programs disagree (the status, the
// seed, the input or stress-fail.in, both outputs and standard errors), the
// sizes and modes it asks for, seqcount-slow's refusal told from a
// disagreement, and a program outside the process (tools/command.h) judged
// in place of the slow one. The task pairs seqcount with a stream function
// that is wrong on purpose, so the runner meets a disagreement without a
// hook in any program.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "seqcount/seqcount.h"
#include "tools/command.h"
#include "tools/io.h"
#include "tools/seqcount/agree.h"
#include "tools/seqcount/gen.h"
#include "tools/task.h"

namespace {

// Zero for every string, with a word on standard error.
int always_zero(std::istream&, std::ostream& out, std::ostream& err) {
  out << "0\n";
  err << "zero\n";
  return 0;
}

const tools::task wrong{
    {"wrong", "a", "uniform", 18}, tools::seqcount_gen,    seqcount::run_fast,   always_zero,
    tools::seqcount_agree,         tools::seqcount_beyond, tools::seqcount_judge};

std::string input_of(std::uint64_t seed, int size) {
  tools::rng r(seed);
  return tools::generate(tools::seqcount_gen, r, {size, "a", "uniform"});
}

// The runner in a fresh folder of its own, where stress-fail.in goes.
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

TEST(Stress, AgreeingRunsAreOneLine) {
  tools::task right = wrong;
  right.slow = seqcount::run_slow;
  std::string report;
  EXPECT_EQ(tools::stress(right, {5, 7, 3, {"uniform"}, "a"}, report), tools::exit_ok);
  EXPECT_EQ(report, "contest-stress: wrong: 5 runs agree (seeds 7..11, sizes 0..3)\n");
}

// Sizes 0, 0, 1, 2, 3 over seeds 7..11: the empty string agrees (0), the
// first string of one 'a' (seed 9) does not.
TEST(Stress, ADisagreementReportsTheSeedTheInputAndBothOutputs) {
  folder f;
  std::string report;
  EXPECT_EQ(tools::stress(wrong, {5, 7, 3, {"uniform"}, "a"}, report), tools::exit_negative);
  const std::string input = input_of(9, 1);
  EXPECT_EQ(report,
            "contest-stress: wrong: standard output differs at seed 9 (size 1, mode uniform)\n"
            "--- input (" +
                std::to_string(input.size()) + " bytes)\n" + input +
                "--- fast output (2 bytes)\n1\n"
                "--- slow output (2 bytes)\n0\n"
                "--- fast standard error (0 bytes)\n"
                "--- slow standard error (5 bytes)\nzero\n"
                "--- exit status: fast 0, slow 0\n");
  EXPECT_FALSE(std::filesystem::exists("stress-fail.in"));
}

// An input over 4096 bytes goes to stress-fail.in, byte for byte; where that
// cannot be written the report says so and the status is the system's.
TEST(Stress, ALargeInputGoesToAFile) {
  const std::string input = input_of(2, 5000);
  const std::string count = tools::run(seqcount::run_fast, input).out;
  const std::string outputs =
      "--- fast output (" + std::to_string(count.size()) + " bytes)\n" + count +
      "--- slow output (2 bytes)\n0\n" + "--- fast standard error (0 bytes)\n" +
      "--- slow standard error (5 bytes)\nzero\n" + "--- exit status: fast 0, slow 0\n";
  const std::string head =
      "contest-stress: wrong: standard output differs at seed 2 (size 5000, mode uniform)\n";
  {
    folder f;
    std::string report;
    EXPECT_EQ(tools::stress(wrong, {2, 1, 5000, {"uniform"}, "a"}, report), tools::exit_negative);
    EXPECT_EQ(report, head + "--- input written to stress-fail.in (5001 bytes)\n" + outputs);
    std::string written;
    EXPECT_EQ(tools::read_file("stress-fail.in", written), 0);
    EXPECT_EQ(written, input);
  }
  {
    folder f;
    std::filesystem::create_directory("stress-fail.in");
    std::string report;
    testing::internal::CaptureStderr();
    EXPECT_EQ(tools::stress(wrong, {2, 1, 5000, {"uniform"}, "a"}, report), tools::exit_system);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "contest-stress: cannot write stress-fail.in: Is a directory\n");
    EXPECT_EQ(report, head + "--- input not written (5001 bytes)\n" + outputs);
  }
}

// What the generator is asked for, run by run.
std::vector<std::pair<int, std::string>> asked;
void recorded(tools::rng&, const tools::gen_options& g, tools::sink& s) {
  asked.emplace_back(g.size, g.mode);
  tools::put(s, 'a');
}

TEST(Stress, TurnsThroughEveryModeWithSizesFromZeroToTheLargest) {
  tools::task t = wrong;
  t.gen = recorded;
  t.slow = seqcount::run_slow;
  struct row {
    int runs, max;
    std::vector<std::string> modes;
    std::vector<std::pair<int, std::string>> want;
  };
  const row rows[] = {
      {7,
       3,
       {"x", "y", "z"},
       {{0, "x"}, {0, "y"}, {1, "z"}, {1, "x"}, {2, "y"}, {2, "z"}, {3, "x"}}},
      {1, 1000, {"x", "y"}, {{1000, "x"}}},
      {2, 5, {"x"}, {{0, "x"}, {5, "x"}}},
      {3, 2147483647, {"x", "y"}, {{0, "x"}, {1073741823, "y"}, {2147483647, "x"}}},
  };
  for (const row& r : rows) {
    asked.clear();
    std::string report;
    EXPECT_EQ(tools::stress(t, {r.runs, 1, r.max, r.modes, "a"}, report), tools::exit_ok);
    EXPECT_EQ(asked, r.want) << r.runs << " runs to " << r.max;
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
  EXPECT_EQ(tools::stress(t, {3, 1, 62, {"uniform"}, "a"}, report), tools::exit_ok);
  EXPECT_EQ(report,
            "contest-stress: wrong: 1 runs agree, 2 beyond the slow program's limit (seeds 1..3, "
            "sizes 0..62)\n");
}

// A program outside the process stands where the slow one would, judged by
// the task's rule against the fast program.
TEST(Stress, AProgramIsJudgedAgainstTheFastOne) {
  folder f;
  tools::stress_options o{3, 7, 3, {"uniform"}, "a"};
  o.command = "echo 1; echo note >&2";
  std::string report;
  EXPECT_EQ(tools::stress(wrong, o, report), tools::exit_negative);
  EXPECT_EQ(report,
            "contest-stress: wrong: the program: standard output differs at seed 7 (size 0, "
            "mode uniform)\n"
            "--- input (1 bytes)\n\n"
            "--- program output (2 bytes)\n1\n"
            "--- fast output (2 bytes)\n0\n"
            "--- program standard error (5 bytes)\nnote\n"
            "--- fast standard error (0 bytes)\n"
            "--- exit status: program 0, fast 0\n");
  o.command = "read s; echo ${#s}";  // right for strings of a's alone
  EXPECT_EQ(tools::stress(wrong, o, report), tools::exit_ok) << report;
  EXPECT_EQ(report, "contest-stress: wrong: 3 runs agree (seeds 7..9, sizes 0..3)\n");
  o.command = "sleep 10";
  o.time_limit = 50;
  EXPECT_EQ(tools::stress(wrong, o, report), tools::exit_negative);
  EXPECT_NE(report.find("--- exit status: program killed at the time limit of 0.05 s, fast 0\n"),
            std::string::npos)
      << report;
}

tools::command_run run_of(const std::string& command, const std::string& input, int limit = 10000,
                          std::size_t most = tools::command_output_most) {
  tools::command_run c;
  const char* what = nullptr;
  EXPECT_EQ(tools::run_command(command, input, limit, most, c, what), 0) << what;
  return c;
}

// Far more than a pipe holds on both outputs at once, and the input, pass
// whole: no side waits for the other.
TEST(Command, ReadsBothOutputsTogether) {
  std::string input(3 << 20, 'x');
  for (std::size_t i = 0; i < input.size(); i += 97) input[i] = '\n';
  const tools::command_run c = run_of("tee /dev/stderr", input);
  EXPECT_EQ(c.r.status, 0);
  EXPECT_EQ(c.r.out, input);
  EXPECT_EQ(c.r.err, input);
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
      {"exec > /dev/null 2>&1; sleep 10", 0, SIGKILL, true},      // outputs closed, still running
      {"sleep 10 > /dev/null 2>&1 & echo started", 0, 0, false},  // done when the shell is
  };
  for (const row& r : rows) {
    const tools::command_run c = run_of(r.command, "in\n", 200);
    EXPECT_EQ(c.r.status, r.status) << r.command;
    EXPECT_EQ(c.signal, r.signal) << r.command;
    EXPECT_EQ(c.timed_out, r.timed_out) << r.command;
    EXPECT_FALSE(c.too_much) << r.command;
  }
}

// A program that writes without end is killed once an output passes the
// bound, whatever the time limit.
TEST(Command, EndsAnOutputPastItsBound) {
  const tools::command_run c = run_of("yes >&2", "", 10000, 1 << 20);
  EXPECT_TRUE(c.too_much);
  EXPECT_FALSE(c.timed_out);
  EXPECT_EQ(c.signal, SIGKILL);
  EXPECT_GT(c.r.err.size(), std::size_t{1} << 20);
  EXPECT_EQ(c.r.err.substr(0, 4), "y\ny\n");
}

}  // namespace
