// The tie-aware checker of a nearest-neighbour answer and the agreement
// built on it: the output has the exact format (n numbers, each followed by
// one space, then '\n') and each number names another point at the smallest
// distance from its point (0 only when n = 1). The input is read exactly as
// the programs read it; the smallest distances come from a sweep of the
// tools' own (tools/nearest/distances.h). O(n log n) time, about 60 bytes a
// point. Status: tests/nearest_test.cpp (a table of faulty answers) and
// tests/check_test.cpp.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "common/memory.h"
#include "nearest/points.h"
#include "tools/nearest/distances.h"
#include "tools/task.h"

namespace tools {

// An empty string when `output` is a valid answer for `input`, otherwise why not.
inline std::string nearest_check(const std::string& input, const std::string& output) {
  std::istringstream in(input);
  in.exceptions(std::ios_base::badbit);  // memory running out is no verdict
  const std::int32_t n = nearest::read_count(in);
  if (!common::fits(static_cast<std::size_t>(n),
                    sizeof(nearest::point) + sizeof(std::int64_t) + nearest_distances_bytes)) {
    return "the count " + std::to_string(n) + " is too large to check";
  }
  const std::vector<nearest::point> a = nearest::read_points(in, n);
  const std::size_t size = a.size();

  std::vector<std::int64_t> match(size);
  std::size_t at = 0;
  for (std::size_t k = 0; k < size; ++k) {
    const std::string which = "number " + std::to_string(k + 1);
    if (at == output.size()) return "the output ends before " + which;
    if (output[at] < '0' || output[at] > '9') return which + " is not a decimal number";
    if (output[at] == '0' && at + 1 < output.size() && output[at + 1] >= '0' &&
        output[at + 1] <= '9') {
      return which + " has a leading zero";
    }
    std::int64_t v = 0;
    for (; at < output.size() && output[at] >= '0' && output[at] <= '9'; ++at) {
      v = v * 10 + (output[at] - '0');
      if (v > std::int64_t{n}) return which + " is above the count";
    }
    if (at == output.size() || output[at] != ' ') return which + " is not followed by one space";
    ++at;
    match[k] = v;
  }
  if (at == output.size() || output[at] != '\n') return "no line feed after the last number";
  if (at + 1 != output.size()) return "bytes after the line feed";

  auto distance = [&](std::size_t i, std::size_t j) {
    const std::int64_t dx = std::int64_t{a[i].x} - a[j].x, dy = std::int64_t{a[i].y} - a[j].y;
    return (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy);
  };
  if (size == 1) return match[0] == 0 ? "" : "point 1 has no other point but reports one";
  const std::vector<nearest_found> least = nearest_distances(a);
  for (std::size_t i = 0; i < size; ++i) {
    const std::string which = "point " + std::to_string(i + 1);
    if (match[i] == 0) return which + " reports no match";
    const auto m = static_cast<std::size_t>(match[i] - 1);
    if (m == i) return which + " reports itself";
    const std::int64_t d = distance(i, m);
    if (d > least[i].distance) {
      return which + " reports " + std::to_string(m + 1) + " at distance " + std::to_string(d) +
             ", but " + std::to_string(least[i].at + 1) + " is at distance " +
             std::to_string(least[i].distance);
    }
  }
  return "";
}

// The agreement: equal exit statuses; a failed run writes nothing on
// standard output; a successful one passes the checker.
inline std::string nearest_agree(const std::string& input, const run_result& fast,
                                 const run_result& slow) {
  if (fast.status != slow.status) return "exit status differs";
  if (fast.status != 0) return fast.out.empty() && slow.out.empty() ? "" : "output after a failure";
  if (std::string why = nearest_check(input, fast.out); !why.empty()) return "fast: " + why;
  if (std::string why = nearest_check(input, slow.out); !why.empty()) return "slow: " + why;
  return "";
}

// nearest-slow refuses no input; another program's answer is judged by the
// checker alone, whichever equally near points it names.
inline constexpr refusal nearest_beyond = nullptr;
inline std::string nearest_judge(const std::string& input, const run_result& run,
                                 const run_result&) {
  return nearest_check(input, run.out);
}

}  // namespace tools
