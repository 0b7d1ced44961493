// Shrinking a failing input. A task's shrinker (tools/TASK/shrink.h) names
// the smaller inputs an input is tried as, by index; the driver runs them in
// turn, takes the first that still fails and goes on from the same index on
// it, and passes over the list again while a pass takes one, until none
// fails or the time is up. It takes only an input shorter, or as long and
// before it in byte order, so it ends; and, when the input it starts from is
// well-formed, only well-formed ones. Here too the removals the shrinkers
// share and the shrinker of an input that is not well-formed (fewer lines,
// then fewer bytes). Each candidate is built in the candidate's room,
// granted first (common/memory.h). Status: tests/stress_test.cpp (Shrink.*).
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/memory.h"
#include "tools/task.h"

namespace tools {

// The removals a list of n items is shrunk by, in order: chunks of about
// half of it, then of a quarter, and so on to single items (about 2n in
// all); the k-th as [from, from + count), false past the last.
inline bool removal(std::size_t n, std::size_t k, std::size_t& from, std::size_t& count) {
  if (n == 0) return false;
  for (std::size_t len = (n + 1) / 2;; len = (len + 1) / 2) {
    const std::size_t chunks = (n + len - 1) / len;
    if (k < chunks) {
      from = k * len;
      count = std::min(len, n - from);
      return true;
    }
    k -= chunks;
    if (len == 1) return false;
  }
}

inline std::size_t removals(std::size_t n) {
  std::size_t all = 0;
  for (std::size_t len = (n + 1) / 2; n > 0; len = (len + 1) / 2) {
    all += (n + len - 1) / len;
    if (len == 1) break;
  }
  return all;
}

// `bytes` without [from, from + count), in `out`.
inline void cut(std::string_view bytes, std::size_t from, std::size_t count, std::string& out) {
  common::room(out, bytes.size() - count);
  out.assign(bytes.substr(0, from));
  out.append(bytes.substr(from + count));
}

// An input that is not well-formed, made smaller as bytes: fewer lines
// (each with its line feed), then fewer bytes.
inline bool shrink_lines(const std::string& input, std::size_t k, std::string& out) {
  std::vector<std::size_t> starts;  // of each line, and the input's end
  std::size_t lines = 0;
  for (std::size_t at = 0; at < input.size(); at = input.find('\n', at), at += at < input.size())
    ++lines;
  common::room(starts, lines + 1);
  for (std::size_t at = 0; at < input.size(); at = input.find('\n', at), at += at < input.size())
    starts.push_back(at);
  starts.push_back(input.size());
  std::size_t from = 0, count = 0;
  if (removal(lines, k, from, count)) {
    cut(input, starts[from], starts[from + count] - starts[from], out);
    return true;
  }
  k -= removals(lines);
  if (!removal(input.size(), k, from, count)) return false;
  cut(input, from, count, out);
  return true;
}

// Whether a is before b: shorter, or as long and before it byte by byte.
inline bool shortlex(std::string_view a, std::string_view b) {
  return a.size() < b.size() || (a.size() == b.size() && a < b);
}

struct shrunk {
  std::string input;     // the smallest failing input found
  int runs = 0;          // the candidates run
  int taken = 0;         // those that failed, each in its turn the input shrunk on
  bool stopped = false;  // the time ran out while a candidate might have failed
};

// Shrinks `input`, which fails, by `s` until `until`: `fails(candidate)`
// runs a candidate and tells whether it fails as the input does.
// std::bad_alloc when a candidate does not fit (the caller keeps what the
// runs before found only by catching it in `fails`).
template <class failing>
shrunk shrink_input(shrinker s, validator valid, const std::string& input,
                    std::chrono::steady_clock::time_point until, const failing& fails) {
  shrunk r;
  common::room(r.input, input.size());
  r.input = input;
  const bool well_formed = valid(input).empty();
  std::string candidate;
  bool took = false;  // in this pass
  for (std::size_t k = 0;;) {
    if (std::chrono::steady_clock::now() >= until) {
      r.stopped = true;
      return r;
    }
    if (!s(r.input, k, candidate)) {
      if (!took) return r;
      took = false;
      k = 0;
      continue;
    }
    if (!shortlex(candidate, r.input) || (well_formed && !valid(candidate).empty())) {
      ++k;
      continue;
    }
    ++r.runs;
    if (fails(candidate)) {
      r.input.swap(candidate);
      ++r.taken;
      took = true;
    } else {
      ++k;
    }
  }
}

}  // namespace tools
