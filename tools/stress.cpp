// contest-stress: runs a task's fast and slow programs on seeded generated inputs,
// smallest first, and stops at the first pair of runs that do not agree.
// The loop is tools::stress (tools/task.h), which tests/stress_test.cpp
// runs on a task with a deliberately wrong program.
#include <cstdint>
#include <ios>
#include <limits>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "tools/io.h"
#include "tools/options.h"
#include "tools/tasks.h"

namespace {

constexpr tools::tool_usage usage{
    "contest-stress",
    "contest-stress TASK [--runs N] [--seed S] [--size MAX] [--alphabet BYTES] [--mode MODE]",
    "Runs TASK's fast and slow programs on N generated inputs, seeds S to S+N-1, sizes\n"
    "spread evenly from 0 up to MAX (every size reached when N > MAX), and stops at the\n"
    "first pair of runs that do not agree: the report is on standard output, and an\n"
    "input over 4096 bytes goes to stress-fail.in.\n"
    "  --runs N          the number of inputs (default 200)\n"
    "  --seed S          the first seed, 0 to 2^64-1 (default 1)\n"
    "  --size MAX        the largest size (default: the task's stress size, below)\n"
    "  --alphabet BYTES  the bytes the text is drawn from (seqcount, textpos)\n"
    "  --mode MODE       one mode only (default: every mode in turn)\n"
    "exit status: 0 all agree, 1 a pair of runs apart, 2 bad command line,\n"
    "  3 output or stress-fail.in not written, or out of memory\n",
    tools::opt_runs | tools::opt_seed | tools::opt_size | tools::opt_alphabet | tools::opt_mode};

void show(std::ostream& out, const char* what, const std::string& bytes) {
  out << "--- " << what << " (" << bytes.size() << " bytes)\n" << bytes;
  if (!bytes.empty() && bytes.back() != '\n') out << "\n";
}

}  // namespace

namespace tools {

int stress(const task& t, const stress_options& o, std::string& report) {
  report.clear();
  auto size_of = [&](int i) {
    return static_cast<int>(static_cast<std::int64_t>(i) * (o.max + std::int64_t{1}) / o.runs);
  };
  for (int i = 0; i < o.runs; ++i) {
    const std::uint64_t seed = o.first + static_cast<std::uint64_t>(i);
    gen_options g;
    g.size = size_of(i);
    g.alphabet = o.alphabet;
    g.mode = o.modes[static_cast<std::size_t>(i) % o.modes.size()];
    rng r(seed);
    std::string input, why;
    run_result fast, slow;
    const auto out_of_memory = [&] {
      return no_memory(usage.name, [&](std::ostream& err) { err << "a run of size " << g.size; });
    };
    try {
      input = generate(t.gen, r, g);
      fast = run(t.fast, input);
      slow = run(t.slow, input);
      why = t.agree(input, fast, slow);
    } catch (const std::bad_alloc&) {
      return out_of_memory();
    } catch (const std::ios_base::failure&) {
      // libc++'s string buffer reports memory it could not get as a failed
      // write, and a string stream has no other way to fail.
      return out_of_memory();
    }
    if (why.empty()) continue;
    std::ostringstream out;
    int status = exit_negative;
    out << "contest-stress: " << t.info.name << ": " << why << " at seed " << seed << " (size "
        << g.size << ", mode " << g.mode << ")\n";
    if (input.size() <= 4096) {
      show(out, "input", input);
    } else if (const int error = write_file("stress-fail.in", input); error == 0) {
      out << "--- input written to stress-fail.in (" << input.size() << " bytes)\n";
    } else {
      status = io_failed(usage.name, "cannot write stress-fail.in", error);
      out << "--- input not written (" << input.size() << " bytes)\n";
    }
    show(out, "fast output", fast.out);
    show(out, "slow output", slow.out);
    out << "--- exit status: fast " << fast.status << ", slow " << slow.status << "\n";
    report = out.str();
    return status;
  }
  report = "contest-stress: " + std::string(t.info.name) + ": " + std::to_string(o.runs) +
           " runs agree (seeds " + std::to_string(o.first) + ".." +
           std::to_string(o.first + static_cast<std::uint64_t>(o.runs - 1)) + ", sizes 0.." +
           std::to_string(size_of(o.runs - 1)) + ")\n";
  return exit_ok;
}

}  // namespace tools

#ifndef NO_MAIN
int main(int argc, char** argv) {
  using namespace tools;
  const cli c = parse_cli(argc, argv, usage, task_infos);
  if (c.exit >= 0) return c.exit;
  const task& t = task_of(c.index);
  stress_options o;
  o.runs = c.runs.value_or(200);
  o.max = c.size.value_or(t.info.max_size);
  o.first = c.seed.value_or(1);
  if (static_cast<std::uint64_t>(o.runs - 1) >
      std::numeric_limits<std::uint64_t>::max() - o.first) {
    return refuse(usage, "seeds from " + std::to_string(o.first) + " for " +
                             std::to_string(o.runs) + " runs pass 2^64-1");
  }
  o.modes = c.mode ? std::vector{*c.mode} : split_modes(t.info.modes);
  o.alphabet = c.alphabet.value_or(std::string(t.info.alphabet));
  std::string report;
  const int status = stress(t, o, report);
  if (status == exit_system && report.empty()) return status;  // out of memory, already said
  return finish(usage.name, report, status);
}
#endif
