// What the fuzz targets share: the fuzzer's bytes as a program's input, the
// first token as the programs read it, the shape of a count line, and the
// stop that turns a broken contract into a libFuzzer finding (libFuzzer then
// saves the input as a crash file). Each helper is linear in its input.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "tools/task.h"

namespace fuzz {

inline std::string bytes(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return "";
  return std::string(reinterpret_cast<const char*>(data), size);
}

// The first whitespace-delimited token, read exactly as `in >> s` reads it.
inline std::string first_token(const std::string& input) {
  std::istringstream in(input);
  std::string s;
  in >> s;
  return s;
}

// Whether `out` is one plain decimal below `limit` and then '\n'.
inline bool count_line(std::string_view out, std::int64_t limit) {
  if (out.size() < 2 || out.back() != '\n') return false;
  out.remove_suffix(1);
  if (out.size() > 1 && out[0] == '0') return false;
  std::int64_t v = 0;
  for (char c : out) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
    if (v >= limit) return false;
  }
  return true;
}

// Long outputs are cut in the report; the saved input reproduces them whole.
inline void show(std::string_view label, const tools::run_result& r) {
  constexpr std::size_t cut = 300;
  std::cerr << label << ": status " << r.status << "\n  out: \"" << r.out.substr(0, cut)
            << (r.out.size() > cut ? "\"..." : "\"") << "\n  err: \"" << r.err.substr(0, cut)
            << (r.err.size() > cut ? "\"..." : "\"") << "\n";
}

// Stops the run when `why` is not empty.
inline void check(const std::string& why, const tools::run_result& r) {
  if (why.empty()) return;
  std::cerr << "fuzz: " << why << "\n";
  show("run", r);
  std::abort();
}

// Stops the run unless the program ended with status 0 and wrote nothing on
// standard error, as every program does on any input it can hold.
inline void clean_exit(const tools::run_result& r) {
  check(r.status != 0 || !r.err.empty() ? "a status or standard error" : "", r);
}

// Stops the run, showing both programs' runs, when `why` is not empty.
inline void apart(const std::string& why, const tools::run_result& fast,
                  const tools::run_result& slow) {
  if (why.empty()) return;
  std::cerr << "fuzz: " << why << "\n";
  show("fast", fast);
  show("slow", slow);
  std::abort();
}

// Runs both programs and stops the run when the agreement finds them apart.
inline void agree(tools::program fast, tools::program slow, tools::agreement compare,
                  const std::string& input) {
  const tools::run_result a = tools::run(fast, input), b = tools::run(slow, input);
  apart(compare(input, a, b), a, b);
}

}  // namespace fuzz
