// seqcount on any bytes: status 0, nothing on standard error, and one count
// below the modulus on standard output. libFuzzer bounds the input length.
#include <cstdint>

#include "seqcount/pattern.h"
#include "seqcount/seqcount.h"
#include "tests/fuzz/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const tools::run_result r = tools::run(seqcount::run_fast, fuzz::bytes(data, size));
  fuzz::clean_exit(r);
  fuzz::check(fuzz::count_line(r.out, seqcount::mod) ? "" : "not one count below the modulus", r);
  return 0;
}
