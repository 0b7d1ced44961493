// nearest and nearest-slow on any bytes whose count, as the programs read it,
// is at most 200 (the slow program and both checks are O(n^2), and the
// fuzzer's instrumentation makes each pair cost some 50-75 ns; larger ones are
// skipped before any array is made): equal statuses, both answers pass the
// tie-aware checker, and nearest-slow writes exactly what a brute force over
// the points as read writes (among equally near points, the smallest
// position), with status 0.
#include <cstdint>
#include <sstream>

#include "nearest/nearest.h"
#include "nearest/points.h"
#include "tests/fuzz/fuzz.h"
#include "tests/fuzz/nearest_shape.h"
#include "tests/reference/nearest_brute.h"
#include "tools/nearest/agree.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input = fuzz::bytes(data, size);
  if (fuzz::nearest_count(input) > 200) return 0;
  const tools::run_result fast = tools::run(nearest::run_fast, input),
                          slow = tools::run(nearest::run_slow, input);
  std::string why = tools::nearest_agree(input, fast, slow);
  if (why.empty()) {
    std::istringstream in(input);
    const std::int32_t n = nearest::read_count(in);
    if (slow.status != 0 || slow.out != reference::nearest_brute(nearest::read_points(in, n))) {
      why = "nearest-slow is not the brute force";
    }
  }
  fuzz::apart(why, fast, slow);
  return 0;
}
