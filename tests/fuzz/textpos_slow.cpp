// textpos-slow on any bytes of at most 16384 (each command walks or copies
// the whole text, so the cost grows with the square of the input; longer
// inputs are skipped): status 0, nothing on standard error, and one line of
// the right shape per query it reads (tests/fuzz/textpos_shape.h).
#include <cstdint>

#include "tests/fuzz/fuzz.h"
#include "tests/fuzz/textpos_shape.h"
#include "textpos/textpos.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 16384) return 0;
  const std::string input = fuzz::bytes(data, size);
  const tools::run_result r = tools::run(textpos::run_slow, input);
  fuzz::clean_exit(r);
  fuzz::check(fuzz::textpos_shape(input, r.out, true), r);
  return 0;
}
