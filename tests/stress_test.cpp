// The stress runner's report when two programs disagree: its status, the
// seed, the input (or stress-fail.in) and both outputs. The task pairs
// seqcount with a stream function that is wrong on purpose, so the runner
// meets a disagreement without a hook in any program.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "seqcount/seqcount.h"
#include "tools/io.h"
#include "tools/seqcount/agree.h"
#include "tools/seqcount/gen.h"
#include "tools/task.h"

namespace {

// Zero for every string.
int always_zero(std::istream&, std::ostream& out, std::ostream&) {
  out << "0\n";
  return 0;
}

const tools::task wrong{{"wrong", "a", "uniform", 18},
                        tools::seqcount_gen,
                        seqcount::run_fast,
                        always_zero,
                        tools::seqcount_agree};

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
                "--- exit status: fast 0, slow 0\n");
  EXPECT_FALSE(std::filesystem::exists("stress-fail.in"));
}

// An input over 4096 bytes goes to stress-fail.in, byte for byte; where that
// cannot be written the report says so and the status is the system's.
TEST(Stress, ALargeInputGoesToAFile) {
  const std::string input = input_of(2, 5000);
  const std::string count = tools::run(seqcount::run_fast, input).out;
  const std::string outputs = "--- fast output (" + std::to_string(count.size()) + " bytes)\n" +
                              count + "--- slow output (2 bytes)\n0\n" +
                              "--- exit status: fast 0, slow 0\n";
  const std::string head =
      "contest-stress: wrong: standard output differs at seed 2 (size 5000, mode uniform)\n";
  {
    folder f;
    std::string report;
    EXPECT_EQ(tools::stress(wrong, {2, 1, 9999, {"uniform"}, "a"}, report), tools::exit_negative);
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
    EXPECT_EQ(tools::stress(wrong, {2, 1, 9999, {"uniform"}, "a"}, report), tools::exit_system);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "contest-stress: cannot write stress-fail.in: Is a directory\n");
    EXPECT_EQ(report, head + "--- input not written (5001 bytes)\n" + outputs);
  }
}

}  // namespace
