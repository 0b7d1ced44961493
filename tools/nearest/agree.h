// The tie-aware checker of a nearest answer and the agreement built on it: the
// judgement tools/nearest/answer.h's, the input read as the programs read it, the
// distances from the tools' own sweep (tools/nearest/distances.h), the exact rule
// for the programs' bytes. O(n log n); nearest_check_bytes a point, checked first.
// Status: tests/judge_test.cpp (both fronts' table), check_test.cpp, nearest_test.cpp.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "common/memory.h"
#include "common/scan.h"
#include "nearest/points.h"
#include "tools/nearest/answer.h"
#include "tools/nearest/distances.h"
#include "tools/task.h"

namespace tools {

// What the checker holds for each point beside the two files.
inline constexpr std::size_t nearest_check_bytes = sizeof(nearest::point) + nearest_distances_bytes;

// An empty string when `output` is a valid answer for `input` under `rule`,
// otherwise why not. Memory running out is no verdict: std::bad_alloc, for
// the caller to refuse.
inline std::string nearest_check(const std::string& input, std::streambuf& out,
                                 layout rule = layout::exact) {
  internal::held in(input);
  common::scanner s{&in, true};
  const std::int32_t n = nearest::read_count(s);
  if (!common::fits(static_cast<std::size_t>(n), nearest_check_bytes)) throw std::bad_alloc();
  const std::vector<nearest::point> a = nearest::read_points(s, n);
  const std::vector<nearest_found> least = nearest_distances(a);
  const nearest_verdict v =
      nearest_judge(a, out, rule, [&](std::size_t i) { return std::int64_t{least[i].at}; });
  assert(!v.judge_fault);  // the sweep's distances are the smallest
  return v.why;
}
inline std::string nearest_check(const std::string& input, const std::string& output,
                                 layout rule = layout::exact) {
  internal::held out(output);
  return nearest_check(input, out, rule);
}

// The agreement: equal exit statuses; a failed run writes nothing on
// standard output; a successful one passes the checker in the programs'
// exact format.
inline std::string nearest_agree(const std::string& input, const run_result& fast,
                                 const run_result& slow) {
  if (fast.status != slow.status) return "exit status differs";
  if (fast.status != 0) return fast.out.empty() && slow.out.empty() ? "" : "output after a failure";
  if (std::string why = nearest_check(input, fast.out); !why.empty()) return "fast: " + why;
  if (std::string why = nearest_check(input, slow.out); !why.empty()) return "slow: " + why;
  return "";
}

// nearest-slow refuses no input; another program's answer is judged by the
// checker alone, whichever equally near points it names (the reference's
// answer, judged so too, is not needed): by the output validator's rule, or
// the programs' bytes.
inline constexpr refusal nearest_beyond = nullptr;
inline std::string nearest_judge(const std::string& input, std::streambuf& output, std::streambuf&,
                                 compare how) {
  return nearest_check(input, output, how == compare::exact ? layout::exact : layout::tokens);
}

}  // namespace tools
