// gen: writes one seeded input of a task to standard output.
#include <iostream>

#include "tools/options.h"

int main(int argc, char** argv) {
  using namespace tools;
  cli c = parse_cli(argc, argv, "gen TASK [--seed S] [--size N] [--alphabet BYTES] [--mode MODE]");
  if (!c.ok) return 2;
  gen_options o;
  o.size = c.size;
  o.alphabet = c.alphabet.empty() ? std::string(c.t->alphabet) : c.alphabet;
  o.mode = c.mode.empty() ? split_modes(c.t->modes).front() : c.mode;
  rng r(c.seed);
  std::cout << c.t->gen(r, o);
  return std::cout ? 0 : 1;
}
