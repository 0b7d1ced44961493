// seqcount against seqcount-slow on any bytes whose first token has at most
// 20 characters (longer ones are skipped, as in the slow target): the same
// standard output and exit status.
#include <cstdint>

#include "seqcount/seqcount.h"
#include "tests/fuzz/fuzz.h"
#include "tools/seqcount/agree.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input = fuzz::bytes(data, size);
  if (fuzz::first_token(input).size() > 20) return 0;
  fuzz::agree(seqcount::run_fast, seqcount::run_slow, tools::seqcount_agree, input);
  return 0;
}
