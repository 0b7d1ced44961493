// The output validator's side of a nearest judgement: the points read as the
// programs read them (the input validator checked their form), the judge's answer
// as the smallest distances, the output judged by tools/nearest/answer.h as a
// stream; linear, memory linear in n whatever the output's length, each block granted first.
// Status: tests/judge_test.cpp, judge/nearest/outputs.txt's rows, the shared answers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <streambuf>
#include <string>
#include <vector>

#include "common/memory.h"
#include "common/scan.h"
#include "nearest/points.h"
#include "tools/nearest/answer.h"

namespace judge {

// The input's points; a count whose points do not fit in the memory the
// process may use is std::bad_alloc before any is read (the count is the
// input's to say).
inline std::vector<nearest::point> read_input(std::streambuf& input) {
  common::scanner s{&input, true};
  const std::int32_t n = nearest::read_count(s);
  if (!common::fits(static_cast<std::uint64_t>(n), sizeof(nearest::point))) throw std::bad_alloc();
  return nearest::read_points(s, n);
}

// The judge's answer for n points: each point's match, 0-based, or -1 where
// the answer names no point there (its fault, told when that point is judged).
// Its n numbers are granted as the points are, before they are made.
inline std::vector<std::int32_t> read_answer(std::streambuf& answer, std::size_t n) {
  if (!common::fits(n, sizeof(std::int32_t))) throw std::bad_alloc();
  std::vector<std::int32_t> match(n, -1);
  std::string t;
  for (std::int32_t& m : match) {
    tools::internal::next_token(answer, t, true);
    m = static_cast<std::int32_t>(tools::internal::point_number(t, n) - 1);
  }
  return match;
}

// What differs from contest-check on purpose: the distances are the judge's
// answer's, not a sweep's, so the judgement is linear, and an output point
// nearer than the judge's is the judge's fault.
inline tools::nearest_verdict judge_nearest(const std::vector<nearest::point>& a,
                                            const std::vector<std::int32_t>& answer,
                                            std::streambuf& output) {
  return tools::nearest_judge(a, output, tools::layout::tokens,
                              [&](std::size_t i) { return std::int64_t{answer[i]}; });
}

}  // namespace judge
