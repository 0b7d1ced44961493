// How the word-position editors must agree, and the queries an input asks as
// both editors read it (which the fuzz targets' shape check shares). Linear
// in the input and the outputs; another program's answer beside the reference's.
// Status: tests/textpos_test.cpp (a table of agreeing and differing outputs).
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "textpos/commands.h"
#include "tools/compare.h"
#include "tools/task.h"

namespace tools {

// The queries (the rows of textpos::grammar with an answer) an input asks, in
// order, read as both editors read it: up to the q-th command or to where the
// input stops being readable.
inline std::vector<textpos::command> textpos_queries(const std::string& input) {
  std::vector<textpos::command> queries;
  std::istringstream in(input);
  in.exceptions(std::ios_base::badbit);  // memory running out is no end of the input
  std::int32_t n = 0, q = 0;
  std::string word;
  if (!(in >> n >> q)) return queries;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (!(in >> word)) return queries;
  }
  textpos::command cmd;
  for (std::int32_t i = 0; i < q && textpos::read_command(in, cmd); ++i) {
    if (textpos::query(cmd.kind)) queries.push_back(cmd);
  }
  return queries;
}

// Whether the two programs answer the query cmd with different lines, and
// if so which: for "?1" with k <= 0 textpos writes "1 k" and textpos-slow
// "1 1".
inline bool textpos_apart(const textpos::command& cmd, std::string& fast, std::string& slow) {
  switch (cmd.kind) {
    case textpos::op::locate:
      if (cmd.k > 0) break;
      fast = "1 " + std::to_string(cmd.k);
      slow = "1 1";
      return true;
    case textpos::op::find:
    case textpos::op::insert:
    case textpos::op::erase:
      break;
  }
  return false;
}

// The two programs must write the same bytes, except where textpos_apart
// says.
inline std::string textpos_agree(const std::string& input, const run_result& fast,
                                 const run_result& slow) {
  if (fast.status != slow.status) return "exit status differs";
  std::istringstream lines(slow.out);
  lines.exceptions(std::ios_base::badbit);
  std::string want, seen, line, fast_line, slow_line;
  for (const textpos::command& cmd : textpos_queries(input)) {
    if (!std::getline(lines, line)) return "textpos-slow answers fewer queries than asked";
    seen += line + '\n';
    if (textpos_apart(cmd, fast_line, slow_line)) {
      if (line != slow_line) {
        return "textpos-slow writes '" + line + "' for " + cmd.token + " " + std::to_string(cmd.k);
      }
      line = fast_line;
    }
    want += line + '\n';
  }
  if (seen != slow.out) return "textpos-slow writes other than one line per query";
  if (fast.out != want) return "standard output differs";
  return "";
}

// textpos-slow refuses no input. Another program's answer must hold the
// reference's tokens (tools/compare.h): textpos's, "1 k" for "?1 k" with
// k <= 0 included, which only inputs outside the statement ask.
inline constexpr refusal textpos_beyond = nullptr;
inline constexpr judgement textpos_judge = same_answer;

}  // namespace tools
