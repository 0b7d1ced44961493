// check: tells whether OUTPUT_FILE is a valid answer of the nearest-neighbour
// programs for INPUT_FILE (any of several equally near points may be named);
// if not, names the first fault (exit status 1).
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "tools/nearest_judge.h"

namespace {

bool slurp(const char* path, std::string& bytes) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  bytes.assign(std::istreambuf_iterator<char>(f), {});
  return !f.bad();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: check INPUT_FILE OUTPUT_FILE\n";
    return 2;
  }
  std::string input, output;
  for (int k = 1; k <= 2; ++k) {
    if (!slurp(argv[k], k == 1 ? input : output)) {
      std::cerr << "check: cannot read " << argv[k] << "\n";
      return 2;
    }
  }
  const std::string why = tools::nearest_check(input, output);
  if (why.empty()) {
    std::cout << "valid answer\n";
    return 0;
  }
  std::cout << "not a valid answer: " << why << "\n";
  return 1;
}
