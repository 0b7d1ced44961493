// The task interface every tool is built over: a task's data for the command
// line (task_info) and what the tools call (task): a seeded input, to a sink as
// it is made or whole (generate), the two stream functions and how their outputs
// agree, how another program's answer is judged and a failing input shrunk; task.cpp
// runs a stream function on an input in memory, stress.cpp loops. Status: tests/stress_test.cpp.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "tools/io.h"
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

// The refusal a stream function's guard (common/guard.h) writes in place of
// an answer: status 1 and one line, "PROGRAM: out of memory for WHAT" (or a
// read or write the system failed); the line without its line feed, empty
// when the run is no such refusal. A program of the project exits 1 only so,
// or with the refusal its contract allows (beyond, below).
inline std::string_view refusal_of(const run_result& r) {
  if (r.status != 1 || !r.err.ends_with('\n')) return {};
  const std::string_view line(r.err.data(), r.err.size() - 1);
  const std::size_t colon = line.find(": ");
  if (line.find('\n') != std::string_view::npos || colon == 0 || colon == std::string_view::npos ||
      line.substr(0, colon).find(' ') != std::string_view::npos)
    return {};
  for (const std::string_view cause :
       {"out of memory for ", "cannot read standard input: ", "cannot write standard output: "}) {
    if (line.substr(colon + 2).starts_with(cause)) return line;
  }
  return {};
}

// Writes one input to the sink, stopping early only once a write failed.
using generator = void (*)(rng&, const gen_options&, sink&);
using program = int (*)(std::istream&, std::ostream&, std::ostream&);
// An empty string when the two runs agree, otherwise why they do not.
using agreement = std::string (*)(const std::string& input, const run_result& fast,
                                  const run_result& slow);

// Two runs that agree byte for byte, standard output and exit status.
inline std::string same_output(const std::string&, const run_result& fast, const run_result& slow) {
  if (fast.out != slow.out) return "standard output differs";
  if (fast.status != slow.status) return "exit status differs";
  return "";
}
// Whether the slow program's run is the refusal its contract allows for the
// input (seqcount-slow's of a string over its limit): nothing to judge.
using refusal = bool (*)(const std::string& input, const run_result& slow);

// How another program's output is judged: by the package's rule (tokens:
// seqcount's and textpos's whitespace-insensitive comparison, nearest's
// output validator) or the programs' bytes (exact).
enum class compare { tokens, exact };
// An empty string when `output`, a program's answer for `input`, agrees
// with `expected` (the reference's answer) under `how`, otherwise why not,
// naming the first difference; std::bad_alloc when memory runs out, and
// std::ios_base::failure when an output cannot be read.
using judgement = std::string (*)(const std::string& input, std::streambuf& output,
                                  std::streambuf& expected, compare how);

// The `k`-th smaller input a failing `input` is tried as, in `smaller`
// (tools/shrink.h); false when there is no k-th. A well-formed input's
// candidates are well-formed.
using shrinker = bool (*)(const std::string& input, std::size_t k, std::string& smaller);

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
      unchecked{};       // the modes whose inputs lie outside the statement, comma-separated
  int least = 0;         // the least size inside the statement
  int program_size = 0;  // the largest size when the fast program is the reference
};

struct task {
  task_info info;
  generator gen;
  program fast, slow;
  agreement agree;  // the fast program's run beside the slow one's
  refusal beyond;   // nullptr when the slow program refuses nothing
  judgement judge;  // another program's answer beside the reference's
  validator valid;
  shrinker shrink;
};

// Runs `p` on `input`, its output and standard error gathered in the
// result, each growth of either granted by the process's memory budget
// first (common/memory.h), as the programs' own are: where memory runs out
// the program's guard refuses, status 1 and its line (refusal_of), and
// standard error has room for that line before the run starts.
// std::bad_alloc when not even that room is there.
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
  int min = 0, max = 0;            // the sizes of the first and the last run (one run: max alone)
  std::vector<std::string> modes;  // one a run in turn; at least one
  std::string alphabet;
  std::string program = {};       // a command to judge instead of the slow program; empty for none
  std::string reference = {};     // a command the program is judged against instead of the fast one
  std::string gen = {};           // a command making the inputs, "GEN SEED SIZE", instead of t.gen
  compare how = compare::tokens;  // how the program's answer is judged
  int time_limit = 10000;         // milliseconds a run of a command may take
  int shrink = 10000;             // milliseconds a failing input may be shrunk for; 0 for none
};

// Runs t's fast and slow programs (or o.program against the fast one or
// o.reference, by t.judge) on o.runs inputs, sizes spread from o.min to
// o.max, and stops at the first pair apart: shrinks its input, writes the
// files of the failure and puts the report in `report`, what stress prints
// on standard output. A run the slow program refuses by its contract is
// counted, not judged. The status is exit_ok (all agree), exit_negative (a
// pair apart), or exit_system after a line on standard error (a program or
// the tool out of memory, a reference or generator that did not answer, a
// file not written: then the report, where there is one, says what was).
int stress(const task& t, const stress_options& o, std::string& report);

}  // namespace tools
