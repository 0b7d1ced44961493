// The task interface every tool is built over: a task's data for the command
// line (task_info), and what the tools call (task): how to make a seeded
// input (written to a sink as it is made, or whole as a string: generate),
// the two stream functions and how their outputs must agree; which alphabets
// the generators take; running a
// stream function on an input held in memory (task.cpp); the stress runner's
// loop (stress.cpp). Status: tests/stress_test.cpp (the loop on a task wrong
// on purpose) and the tools' command-line tests in tests/CMakeLists.txt.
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
  agreement agree;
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
  int max = 0;                     // the largest size, spread over the runs from 0
  std::vector<std::string> modes;  // one a run in turn; at least one
  std::string alphabet;
};

// Runs t's two programs on o.runs seeded inputs and stops at the first pair
// its agreement finds apart. `report` gets what stress prints on standard output;
// the status is exit_ok (all agree), exit_negative (a pair apart), or
// exit_system after a line on standard error (stress-fail.in not written, or
// out of memory, with an empty report).
int stress(const task& t, const stress_options& o, std::string& report);

}  // namespace tools
