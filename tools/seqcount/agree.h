// How the pattern counters must agree: byte for byte, standard output and
// exit status. Linear in the outputs. Status: tests/stress_test.cpp.
#pragma once

#include <string>

#include "tools/task.h"

namespace tools {

inline std::string seqcount_agree(const std::string&, const run_result& fast,
                                  const run_result& slow) {
  if (fast.out != slow.out) return "standard output differs";
  if (fast.status != slow.status) return "exit status differs";
  return "";
}

}  // namespace tools
