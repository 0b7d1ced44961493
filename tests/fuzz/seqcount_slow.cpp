// seqcount-slow on any bytes whose first token has at most 20 characters
// (2^20 position sets, well under a second each under the sanitizers; longer
// tokens are skipped here, and the 30-character refusal is an example):
// status 0, nothing on standard error, one count below the modulus.
#include <cstdint>

#include "seqcount/pattern.h"
#include "seqcount/seqcount.h"
#include "tests/fuzz/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input = fuzz::bytes(data, size);
  if (fuzz::first_token(input).size() > 20) return 0;
  const tools::run_result r = tools::run(seqcount::run_slow, input);
  fuzz::clean_exit(r);
  fuzz::check(fuzz::count_line(r.out, seqcount::mod) ? "" : "not one count below the modulus", r);
  return 0;
}
