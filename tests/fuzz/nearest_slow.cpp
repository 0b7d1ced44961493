// nearest-slow on any bytes whose count, as the program reads it, is at most
// 200 (it and the checker are O(n^2), and the fuzzer's instrumentation
// makes each pair cost some 50-75 ns; larger ones are skipped before any array
// is made): status 0, nothing on standard error, and an answer that passes
// the tie-aware checker.
#include <cstdint>

#include "nearest/nearest.h"
#include "tests/fuzz/fuzz.h"
#include "tests/fuzz/nearest_shape.h"
#include "tools/nearest/agree.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input = fuzz::bytes(data, size);
  if (fuzz::nearest_count(input) > 200) return 0;
  const tools::run_result r = tools::run(nearest::run_slow, input);
  fuzz::clean_exit(r);
  fuzz::check(tools::nearest_check(input, r.out), r);
  return 0;
}
