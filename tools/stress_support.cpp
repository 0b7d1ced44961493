// Running a stream function on an input held in memory, and the plain
// byte-for-byte judge.
#include <sstream>

#include "tools/stress.h"

namespace tools {

std::string same_bytes(const std::string&, const run_result& fast, const run_result& slow) {
  if (fast.out != slow.out) return "standard output differs";
  if (fast.status != slow.status) return "exit status differs";
  return "";
}

run_result run(program p, const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out, err;
  run_result r;
  r.status = p(in, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

}  // namespace tools
