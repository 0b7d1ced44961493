// The tools' one command line (tools/options.h) on a shape no tool of this
// tree takes whole yet, contest-check's (no task, two files either of which
// may be standard input, a flag), and the values a tool with a task keeps
// whichever form and place they are given in. Each row is argv and what
// parse_cli keeps, or the reason of its refusal.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "tools/options.h"
#include "tools/tasks.h"

namespace {

// parse_cli on `args` (the tool's name put in front; the files parse_cli
// keeps point into them), and the reason it gives on standard error, if any.
tools::cli parse(const tools::tool_usage& u, std::span<const tools::task_info> tasks,
                 std::vector<std::string>& args, std::string& why) {
  // The name goes in before any pointer is taken, since inserting moves the strings and would
  // leave earlier pointers dangling. From here on args must stay unchanged for as long as the
  // caller reads the result's files.
  args.insert(args.begin(), u.name);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  // As for main, a null follows the last argument; the count passed below includes the tool's name
  // but not this null.
  argv.push_back(nullptr);
  testing::internal::CaptureStderr();
  tools::cli c = tools::parse_cli(static_cast<int>(args.size()), argv.data(), u, tasks);
  const std::string err = testing::internal::GetCapturedStderr();
  const std::string head = std::string(u.name) + ": ";
  // The reason is looked for after a line feed, so it must start a line other than the first. From
  // "...\ncheck: too few arguments\n" the substring starts after the line feed and the seven
  // characters of "check: ", and runs to the end of the output.
  const std::size_t at = err.find("\n" + head);
  why = at == std::string::npos ? "" : err.substr(at + 1 + head.size());
  // Drops the final line feed; the test for empty matters because pop_back on an empty string is
  // undefined.
  if (!why.empty()) why.pop_back();
  return c;
}

TEST(Options, AToolWithoutATaskTakesFilesAndAFlagAnywhere) {
  const tools::tool_usage check{
      "check", "check [--exact] INPUT OUTPUT", "", tools::opt_exact, false, 2, 2};
  struct row {
    std::vector<std::string> args;
    std::vector<std::string> files;  // empty: refused
    bool exact;
    std::string why;
  };
  // A lone "-" counts as a file, while "--" ends the options, so the "--exact" after it is a file
  // and the flag stays false. One file and three are both refused, which pins the count at exactly
  // two. "--size" is unknown here because this tool's option set holds only opt_exact.
  const row rows[] = {
      {{"in", "out"}, {"in", "out"}, false, ""},
      {{"--exact", "in", "-"}, {"in", "-"}, true, ""},
      {{"-", "--exact", "out"}, {"-", "out"}, true, ""},
      {{"in", "out", "--exact"}, {"in", "out"}, true, ""},
      {{"--", "--exact", "-o"}, {"--exact", "-o"}, false, ""},
      {{"in"}, {}, false, "too few arguments"},
      {{"in", "out", "more"}, {}, false, "unexpected argument 'more'"},
      {{"-", "-"}, {}, false, "standard input ('-') named twice"},
      {{"--exact=yes", "in", "out"}, {}, false, "--exact takes no value"},
      {{"--exact", "in", "out", "--exact"}, {}, false, "--exact given twice"},
      {{"--size", "3", "in", "out"},
       {},
       false,
       "unknown option '--size'; options: --exact, --help"},
  };
  for (const row& r : rows) {
    std::string why;
    // A copy, because parse inserts into it; it lives to the end of the loop body, so c.files is
    // still valid in the checks.
    std::vector<std::string> args = r.args;
    const tools::cli c = parse(check, {}, args, why);
    EXPECT_EQ(c.exit, r.files.empty() ? tools::exit_usage : -1) << r.args.front();
    EXPECT_EQ(why, r.why) << r.args.front();
    if (r.files.empty()) continue;
    EXPECT_EQ(std::vector<std::string>(c.files.begin(), c.files.end()), r.files) << r.args.front();
    EXPECT_EQ(c.exact, r.exact) << r.args.front();
  }
}

TEST(Options, ValuesAreTheSameInEveryFormAndPlace) {
  const tools::tool_usage all{"all", "all TASK [options]", "",
                              tools::opt_runs | tools::opt_seed | tools::opt_size |
                                  tools::opt_alphabet | tools::opt_mode | tools::opt_program |
                                  tools::opt_time_limit};
  // Values follow as separate arguments, after "=", or mixed, with the task first, last and in the
  // middle.
  const std::vector<std::vector<std::string>> forms = {
      {"seqcount", "--size", "3", "--seed", "9", "--mode", "word", "--time-limit", "1.5"},
      {"--size=3", "--seed=9", "--mode=word", "--time-limit=1.500", "seqcount"},
      {"--seed", "9", "seqcount", "--mode=word", "--time-limit", "1.50", "--size=3"},
  };
  for (std::vector<std::string> args : forms) {
    std::string why;
    const tools::cli c = parse(all, tools::task_infos, args, why);
    // Stops at a refusal, before c.t is dereferenced.
    ASSERT_EQ(c.exit, -1) << why;
    EXPECT_EQ(c.t->name, "seqcount");
    EXPECT_EQ(c.size, 3);
    EXPECT_EQ(c.seed, 9u);
    EXPECT_EQ(c.mode, "word");
    // Kept in whole milliseconds, so 1.5, 1.500 and 1.50 all give 1500.
    EXPECT_EQ(c.time_limit, 1500);
    EXPECT_FALSE(c.runs || c.alphabet || c.program);
  }
  struct row {
    std::vector<std::string> args;
    std::string why;  // empty: taken
  };
  // A value may look like an option: "--version" after "--program" is taken as its value. Both
  // ends of the time range are accepted, and one millisecond more is refused. A mode given before
  // the task is still judged by that task's modes, and a repeated option is refused even when the
  // value is the same.
  const row rows[] = {
      {{"seqcount", "--alphabet=--help", "--program", "--version"}, ""},
      {{"seqcount", "--time-limit", "0.001"}, ""},
      {{"seqcount", "--time-limit", "86400"}, ""},
      {{"seqcount", "--time-limit", "86400.001"},
       "bad value '86400.001' for --time-limit: seconds from 0.001 to 86400, at most three "
       "decimals"},
      {{"seqcount", "--time-limit", "1."},
       "bad value '1.' for --time-limit: seconds from 0.001 to 86400, at most three decimals"},
      {{"seqcount", "--time-limit", ".5"},
       "bad value '.5' for --time-limit: seconds from 0.001 to 86400, at most three decimals"},
      {{"seqcount", "--time-limit", "-1"},
       "bad value '-1' for --time-limit: seconds from 0.001 to 86400, at most three decimals"},
      {{"--mode", "bench", "seqcount"},
       "bad value 'bench' for --mode: the modes of seqcount are uniform, pattern, word"},
      {{"--size", "3"}, "no task named; tasks: " + tools::task_names(tools::task_infos)},
      {{"--size"}, "no value after --size"},
      {{"seqcount", "--seed=9", "--seed", "9"}, "--seed given twice"},
  };
  for (const row& r : rows) {
    std::string why;
    std::vector<std::string> args = r.args;
    const tools::cli c = parse(all, tools::task_infos, args, why);
    EXPECT_EQ(c.exit, r.why.empty() ? -1 : tools::exit_usage) << r.args.back();
    EXPECT_EQ(why, r.why) << r.args.back();
  }
}

}  // namespace
