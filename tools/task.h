// The task interface every tool is built over: a task's data for the command
// line (task_info) and what the tools call (task): a seeded input, to a sink as
// it is made or whole (generate), the two stream functions and how their outputs
// agree, a generator's alphabets; task.cpp runs a stream function on an input in
// memory, stress.cpp loops. Status: tests/stress_test.cpp, the tools' cases.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "tools/random.h"
#include "tools/sink.h"

namespace tools {

struct gen_options {
  int size = 0;          // the task's size measure: characters, commands or points
  std::string alphabet;  // bytes to draw text from, where the task has text
  std::string mode;      // a task-specific shape of input; empty for the default
};

// Why `value` cannot be an alphabet, as the line the command line refuses it
// with; empty when it can. Any byte may be a letter but the classic locale's
// whitespace (' ', '\t', '\n', '\v', '\f', '\r'), which the programs read
// as separators, so that one would split a token or a word. (A NUL never
// reaches here: a command-line argument ends at one.) Linear in the value.
inline std::string alphabet_refusal(std::string_view value) {
  constexpr std::string_view whitespace = " \t\n\v\f\r", names = "tnvfr";
  std::string shown;
  for (const char c : value) {
    const std::size_t k = whitespace.find(c);
    if (k != std::string_view::npos && k > 0) {
      shown += '\\';
      shown += names[k - 1];
    } else {
      shown += c;
    }
  }
  const std::string head = "bad value '" + shown + "' for --alphabet: ";
  if (value.empty()) return head + "at least one byte";
  if (value.find_first_of(whitespace) != std::string_view::npos) {
    return head + "no whitespace byte (space, \\t, \\n, \\v, \\f, \\r), which would split the text";
  }
  return "";
}

struct run_result {
  int status = 0;
  std::string out, err;
};

// Writes one input to the sink, stopping early only once a write failed.
using generator = void (*)(rng&, const gen_options&, sink&);
using program = int (*)(std::istream&, std::ostream&, std::ostream&);
// An empty string when the two runs agree, otherwise why they do not.
using agreement = std::string (*)(const std::string& input, const run_result& fast,
                                  const run_result& slow);
// Whether the slow program's run is the refusal its contract allows for the
// input (seqcount-slow's of a string over its limit): nothing to judge.
using refusal = bool (*)(const std::string& input, const run_result& slow);

// A program's run that exited with 0 beside the fast program's, byte for byte.
inline std::string same_output(const std::string&, const run_result& run, const run_result& fast) {
  if (run.status != fast.status) return "exit status differs";
  return run.out == fast.out ? "" : "standard output differs";
}

// An empty string when the input is well-formed, otherwise its first violation.
using validator = std::string (*)(const std::string& input);

// What the command line knows of a task: tasks.json's row, no code.
struct task_info {
  std::string_view name;
  std::string_view alphabet;  // the default alphabet; empty when the task has no text
  std::string_view modes;     // the generator's modes, comma-separated, the default first
  int max_size;               // the largest size the slow program handles quickly
  int gen_size = 1;           // contest-gen's size, inside the problem statement's bounds
  std::string_view
      unchecked{};  // the modes whose inputs lie outside the statement, comma-separated
};

struct task {
  task_info info;
  generator gen;
  program fast, slow;
  agreement agree;  // the fast program's run beside the slow one's
  refusal beyond;   // nullptr when the slow program refuses nothing
  agreement judge;  // another program's run (exit status 0) beside the fast one's
};

run_result run(program p, const std::string& input);

// The whole input g makes, for the tools and tests that run programs in
// process; std::bad_alloc when it does not fit.
inline std::string generate(generator g, rng& r, const gen_options& o) {
  std::string input;
  sink s;
  collect(s, input);
  g(r, o, s);
  flush(s);
  return input;
}

struct stress_options {
  int runs = 1;                    // at least 1
  std::uint64_t first = 1;         // the first seed; first + runs - 1 fits in 64 bits
  int max = 0;                     // the largest size, the last run's (one run: its only one)
  std::vector<std::string> modes;  // one a run in turn; at least one
  std::string alphabet;
  std::string command = {};  // a program to judge instead of the slow one; empty for none
  int time_limit = 10000;    // milliseconds a run of the command may take
};

// Runs t's fast and slow programs (or the fast one and o.command, by
// t.judge) on o.runs seeded inputs, sizes spread from 0 to o.max, and stops
// at the first pair apart; a run the slow program refuses by its contract is
// counted, not judged. `report` gets what stress prints on standard output;
// the status is exit_ok (all agree), exit_negative (a pair apart), or
// exit_system after a line on standard error (stress-fail.in not written,
// with the report; the command not run, or out of memory, without one).
int stress(const task& t, const stress_options& o, std::string& report);

}  // namespace tools
