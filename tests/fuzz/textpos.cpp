// textpos on any bytes: status 0, nothing on standard error, and one line of
// the right shape per query it reads (tests/fuzz/textpos_shape.h). No bound
// beyond libFuzzer's input length: each command costs O(log n).
#include <cstdint>

#include "tests/fuzz/fuzz.h"
#include "tests/fuzz/textpos_shape.h"
#include "textpos/textpos.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input = fuzz::bytes(data, size);
  const tools::run_result r = tools::run(textpos::run_fast, input);
  fuzz::clean_exit(r);
  fuzz::check(fuzz::textpos_shape(input, r.out, false), r);
  return 0;
}
