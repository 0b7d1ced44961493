// textpos against textpos-slow on any bytes of at most 16384 (the bound of
// the slow target): the same status and bytes, except that "?1" with k <= 0
// writes "1 k" in textpos and "1 1" in textpos-slow, which the agreement
// allows line by line.
#include <cstdint>

#include "tests/fuzz/fuzz.h"
#include "textpos/textpos.h"
#include "tools/textpos/agree.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 16384) return 0;
  fuzz::agree(textpos::run_fast, textpos::run_slow, tools::textpos_agree, fuzz::bytes(data, size));
  return 0;
}
