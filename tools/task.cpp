// Running a stream function on an input held in memory.
#include <sstream>

#include "tools/task.h"

namespace tools {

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
