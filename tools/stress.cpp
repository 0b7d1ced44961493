// contest-stress: runs a task's fast program and its slow one, or a program
// named on the command line, on seeded generated inputs, smallest first, and
// stops at the first pair of runs that do not agree. The loop is
// tools::stress (tools/task.h), which tests/stress_test.cpp runs on a task
// with a deliberately wrong program.
#include <cstdint>
#include <cstring>
#include <ios>
#include <limits>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "tools/command.h"
#include "tools/io.h"
#include "tools/options.h"
#include "tools/tasks.h"

namespace {

// The name here also prefixes the errors that stress and main report. The text repeats values the
// code sets elsewhere, such as the 200 runs and first seed 1 in main and the 4096-byte bound in
// stress, so a change there needs one here too.
constexpr tools::tool_usage usage{
    "contest-stress",
    "contest-stress TASK [--runs N] [--seed S] [--size MAX] [--alphabet BYTES] [--mode MODE] "
    "[--program CMD [--time-limit SECONDS]]",
    "Runs TASK's fast and slow programs on N generated inputs, seeds S to S+N-1, sizes\n"
    "spread evenly from 0 to MAX (the last run is MAX; one run is MAX alone), and stops\n"
    "at the first pair of runs that do not agree: the report is on standard output,\n"
    "with both programs' outputs and standard error, and an input over 4096 bytes\n"
    "goes to stress-fail.in. A run the slow program refuses by its contract\n"
    "(seqcount-slow: a string over 30 characters) is not judged; the closing line\n"
    "counts such runs.\n"
    "  --runs N          the number of inputs (default 200)\n"
    "  --seed S          the first seed, 0 to 2^64-1 (default 1)\n"
    "  --size MAX        the largest size (default: the task's stress size, below)\n"
    "  --alphabet BYTES  the bytes the text is drawn from (seqcount, textpos)\n"
    "  --mode MODE       one mode only (default: every mode in turn)\n"
    "  --program CMD     judge CMD instead of the slow program: a command line run by\n"
    "                    /bin/sh -c, the input on its standard input, against the fast\n"
    "                    program's output byte for byte (seqcount, textpos) or by\n"
    "                    contest-check's rule (nearest: any equally near point); a\n"
    "                    non-zero exit status, a signal or the time limit fails it\n"
    "  --time-limit SECONDS  the most a run of CMD may take, up to three decimals\n"
    "                    (default 10); then it is killed\n"
    "exit status: 0 all agree, 1 a pair of runs apart, 2 bad command line,\n"
    "  3 output or stress-fail.in not written, CMD not run, or out of memory\n",
    tools::opt_runs | tools::opt_seed | tools::opt_size | tools::opt_alphabet | tools::opt_mode |
        tools::opt_program | tools::opt_time_limit};

// The count in the heading is of the bytes as given: "ab" without a line feed shows as 2 bytes,
// though one is added so that the next heading starts on its own line. Empty bytes give the
// heading alone.
void show(std::ostream& out, const std::string& what, const std::string& bytes) {
  out << "--- " << what << " (" << bytes.size() << " bytes)\n" << bytes;
  if (!bytes.empty() && bytes.back() != '\n') out << "\n";
}

// Milliseconds as people write seconds: "10", "0.25".
std::string seconds(int ms) {
  std::string s = std::to_string(ms / 1000);
  if (ms % 1000 != 0) {
    // Adding 1000 keeps the leading zeros of the fraction: 50 ms gives "1050", then "050", then
    // "05", so the result is "0.05". The remainder is not zero here, so the trimming below stops
    // at a nonzero digit before the string runs out.
    std::string part = std::to_string(1000 + ms % 1000).substr(1);
    while (part.back() == '0') part.pop_back();
    s += "." + part;
  }
  return s;
}

// How the program's run ended when it was killed; empty when it exited.
std::string killed(const tools::command_run& c, int time_limit) {
  // The time and output limits are tested before the signal, so that a run with several of these
  // set is reported by the limit it broke rather than by a bare signal number.
  if (c.timed_out) return "killed at the time limit of " + seconds(time_limit) + " s";
  if (c.too_much) {
    return "killed after writing over " + std::to_string(tools::command_output_most) + " bytes";
  }
  if (c.signal != 0) {
    return "killed by signal " + std::to_string(c.signal) + " (" + strsignal(c.signal) + ")";
  }
  return "";
}

}  // namespace

namespace tools {

// Each run is generated, executed and compared in turn; the first mismatch builds the report and
// returns at once. Running out of memory in a run, or failing to start the command, returns with
// the report still empty, which main relies on to tell these cases apart.
int stress(const task& t, const stress_options& o, std::string& report) {
  report.clear();
  auto size_of = [&](int i) {
    if (o.runs == 1) return o.max;
    // The product is taken in 64 bits, since i * max can pass the range of int. With 5 runs and a
    // maximum of 10 the sizes are 0, 2, 5, 7, 10. A single run is handled above because it would
    // divide by zero here.
    return static_cast<int>(static_cast<std::int64_t>(i) * o.max / (o.runs - 1));
  };
  const bool other = !o.command.empty();
  // The order must match a and b below: the side being judged comes first, except that without a
  // command the fast program does.
  const char* names[2] = {other ? "program" : "fast", other ? "fast" : "slow"};
  int beyond = 0;
  for (int i = 0; i < o.runs; ++i) {
    const std::uint64_t seed = o.first + static_cast<std::uint64_t>(i);
    gen_options g;
    g.size = size_of(i);
    g.alphabet = o.alphabet;
    // The modes take turns by run index, so the list must hold at least one: an empty one would
    // make this a remainder by zero.
    g.mode = o.modes[static_cast<std::size_t>(i) % o.modes.size()];
    // A fresh engine for each run makes an input depend on its own seed and options, not on the
    // runs before it, so a reported failure can be repeated alone with its seed, size, mode and
    // alphabet.
    rng r(seed);
    std::string input, why;
    run_result fast, slow;
    command_run other_run;
    const auto out_of_memory = [&] {
      return no_memory(usage.name, [&](std::ostream& err) { err << "a run of size " << g.size; });
    };
    try {
      input = generate(t.gen, r, g);
      fast = run(t.fast, input);
      if (other) {
        const char* what = nullptr;
        if (const int error =
                run_command(o.command, input, o.time_limit, command_output_most, other_run, what);
            error != 0) {
          return io_failed(usage.name, what, error);
        }
        // A kill is looked for first, then a nonzero exit status; only output from a run that
        // ended normally with status 0 reaches the judge.
        why = killed(other_run, o.time_limit);
        if (why.empty() && other_run.r.status != 0) {
          why = "exit status " + std::to_string(other_run.r.status);
        }
        if (why.empty()) why = t.judge(input, other_run.r, fast);
      } else {
        slow = run(t.slow, input);
        if (t.beyond && t.beyond(input, slow)) {
          // A refused run is neither a failure nor an agreement; it is taken off the total in the
          // closing line.
          ++beyond;
          continue;
        }
        why = t.agree(input, fast, slow);
      }
    } catch (const std::bad_alloc&) {
      return out_of_memory();
    } catch (const std::ios_base::failure&) {
      // libc++'s string buffer reports memory it could not get as a failed
      // write, and a string stream has no other way to fail.
      return out_of_memory();
    }
    if (why.empty()) continue;
    const run_result& a = other ? other_run.r : fast;
    const run_result& b = other ? fast : slow;
    std::ostringstream out;
    // This becomes the write error's status if the input cannot be saved below, but the report of
    // the mismatch is still completed.
    int status = exit_negative;
    out << "contest-stress: " << t.info.name << ": " << (other ? "the program: " : "") << why
        << " at seed " << seed << " (size " << g.size << ", mode " << g.mode << ")\n";
    if (input.size() <= 4096) {
      show(out, "input", input);
    } else if (const int error = write_file("stress-fail.in", input); error == 0) {
      out << "--- input written to stress-fail.in (" << input.size() << " bytes)\n";
    } else {
      status = io_failed(usage.name, "cannot write stress-fail.in", error);
      out << "--- input not written (" << input.size() << " bytes)\n";
    }
    for (int k = 0; k < 2; ++k) show(out, std::string(names[k]) + " output", (k ? b : a).out);
    for (int k = 0; k < 2; ++k) {
      show(out, std::string(names[k]) + " standard error", (k ? b : a).err);
    }
    // A killed program has its ending described in place of an exit status. Only the first side
    // can be the command, so the second always shows a number.
    const std::string how = other ? killed(other_run, o.time_limit) : "";
    out << "--- exit status: " << names[0] << " " << (how.empty() ? std::to_string(a.status) : how)
        << ", " << names[1] << " " << b.status << "\n";
    report = out.str();
    return status;
  }
  // With 200 runs of which 12 were refused, this reads "188 runs agree, 12 beyond the slow
  // program's limit".
  report = "contest-stress: " + std::string(t.info.name) + ": " + std::to_string(o.runs - beyond) +
           " runs agree" +
           (beyond ? ", " + std::to_string(beyond) + " beyond the slow program's limit" : "") +
           " (seeds " + std::to_string(o.first) + ".." +
           std::to_string(o.first + static_cast<std::uint64_t>(o.runs - 1)) + ", sizes " +
           std::to_string(size_of(0)) + ".." + std::to_string(size_of(o.runs - 1)) + ")\n";
  return exit_ok;
}

}  // namespace tools

#ifndef NO_MAIN
int main(int argc, char** argv) {
  using namespace tools;
  const cli c = parse_cli(argc, argv, usage, task_infos);
  // A negative value means the command line asks for a run; any other is already the exit status.
  if (c.exit >= 0) return c.exit;
  const task& t = task_of(c.index);
  stress_options o;
  o.runs = c.runs.value_or(200);
  o.max = c.size.value_or(t.info.max_size);
  o.first = c.seed.value_or(1);
  // The room left above the first seed is compared, because adding the runs to it could wrap
  // around. From 2^64-1, one run passes (0 > 0 is false) and two are refused (1 > 0).
  if (static_cast<std::uint64_t>(o.runs - 1) >
      std::numeric_limits<std::uint64_t>::max() - o.first) {
    return refuse(usage, "seeds from " + std::to_string(o.first) + " for " +
                             std::to_string(o.runs) + " runs pass 2^64-1");
  }
  if (c.time_limit && !c.program) return refuse(usage, "--time-limit is for --program");
  o.modes = c.mode ? std::vector{*c.mode} : split_modes(t.info.modes);
  o.alphabet = c.alphabet.value_or(std::string(t.info.alphabet));
  o.command = c.program.value_or("");
  o.time_limit = c.time_limit.value_or(o.time_limit);
  std::string report;
  const int status = stress(t, o, report);
  // A report that is not empty still goes out with this status, as when a mismatch was found but
  // its input could not be saved.
  if (status == exit_system && report.empty()) return status;  // already said
  return finish(usage.name, report, status);
}
#endif
