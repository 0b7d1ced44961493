// What the tools know of a task: how to make a seeded input, the two stream
// functions, how to judge their outputs and how to validate an input;
// running a stream function on an input held in memory (stress_support.cpp);
// and the stress runner's loop (stress.cpp).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "tools/random.h"

namespace tools {

struct gen_options {
  int size = 0;          // the task's size measure: characters, commands or points
  std::string alphabet;  // bytes to draw text from, where the task has text
  std::string mode;      // a task-specific shape of input; empty for the default
};

struct run_result {
  int status = 0;
  std::string out, err;
};

using generator = std::string (*)(rng&, const gen_options&);
using program = int (*)(std::istream&, std::ostream&, std::ostream&);
// An empty string when the two runs agree, otherwise why they do not.
using judge = std::string (*)(const std::string& input, const run_result& fast,
                              const run_result& slow);

// An empty string when the input is well-formed, otherwise its first violation.
using validator = std::string (*)(const std::string& input);

struct task {
  std::string_view name;
  generator gen;
  program fast, slow;
  judge compare;
  validator validate;
  int max_size;               // the largest size the slow program handles quickly
  std::string_view alphabet;  // the default alphabet
  std::string_view modes;     // the modes the generator knows, for the usage line
};

run_result run(program p, const std::string& input);

struct stress_options {
  int runs = 1;                    // at least 1
  std::uint64_t first = 1;         // the first seed; first + runs - 1 fits in 64 bits
  int max = 0;                     // the largest size, spread over the runs from 0
  std::vector<std::string> modes;  // one a run in turn; at least one
  std::string alphabet;
};

// Runs t's two programs on o.runs seeded inputs and stops at the first pair
// its judge finds apart. `report` gets what stress prints on standard output;
// the status is exit_ok (all agree), exit_negative (a pair apart), or
// exit_system after a line on standard error (stress-fail.in not written, or
// out of memory, with an empty report).
int stress(const task& t, const stress_options& o, std::string& report);

}  // namespace tools
