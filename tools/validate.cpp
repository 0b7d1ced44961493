// validate: tells whether the input on standard input is well-formed for a
// task, and if not, names its first violation (exit status 1).
#include <iostream>
#include <iterator>
#include <string>

#include "tools/options.h"

int main(int argc, char** argv) {
  using namespace tools;
  cli c = parse_cli(argc, argv, "validate TASK < INPUT");
  if (!c.ok) return 2;
  const std::string input{std::istreambuf_iterator<char>(std::cin), {}};
  const std::string why = c.t->validate(input);
  if (why.empty()) {
    std::cout << "well-formed\n";
    return 0;
  }
  std::cout << "not well-formed: " << why << "\n";
  return 1;
}
