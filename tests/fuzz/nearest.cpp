// nearest on any bytes whose count, as the program reads it, is at most 5000
// (larger ones are skipped before any array is made: a point takes at least
// four bytes, so beyond the points an input can hold a count only adds
// zero-filled ones and time; the refusal of counts beyond memory is a unit
// test): status 0, nothing on standard error, and an answer that passes the
// tie-aware checker when the count is at most 200 (the checker is O(n^2),
// and under the fuzzer's instrumentation a pair costs some 50-75 ns), or has
// the answer's shape above that.
#include <cstdint>

#include "nearest/nearest.h"
#include "tests/fuzz/fuzz.h"
#include "tests/fuzz/nearest_shape.h"
#include "tools/nearest/agree.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input = fuzz::bytes(data, size);
  const std::int32_t n = fuzz::nearest_count(input);
  if (n > 5000) return 0;
  const tools::run_result r = tools::run(nearest::run_fast, input);
  fuzz::clean_exit(r);
  fuzz::check(n <= 200 ? tools::nearest_check(input, r.out) : fuzz::nearest_shape(n, r.out), r);
  return 0;
}
