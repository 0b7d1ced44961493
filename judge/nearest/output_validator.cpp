// nearest-output-validator INPUT JUDGE_ANSWER FEEDBACK_DIR < OUTPUT: exits 42
// when OUTPUT names for every point another point at the smallest distance,
// 43 otherwise, with one line naming the first fault in
// FEEDBACK_DIR/judgemessage.txt. A fault of the judge's answer, or a command
// line it cannot work with, exits 1.
#include <fstream>
#include <iostream>
#include <string>

#include "judge/kattis.h"
#include "judge/nearest_output.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: nearest-output-validator INPUT JUDGE_ANSWER FEEDBACK_DIR < OUTPUT\n";
    return 1;
  }
  std::ifstream input(argv[1], std::ios::binary), answer(argv[2], std::ios::binary);
  if (!input || !answer) {
    std::cerr << "nearest-output-validator: cannot read " << argv[1] << " or " << argv[2] << "\n";
    return 1;
  }
  // The output is read as a stream, never held: its length is the
  // contestant's to choose.
  std::ios::sync_with_stdio(false);
  judge::binary_stdin();
  const judge::verdict v = judge::judge_nearest(input, answer, std::cin);
  if (v.accepted) return judge::accept;
  std::ofstream(std::string(argv[3]) + "/judgemessage.txt") << v.why << "\n";
  if (v.judge_fault) {
    std::cerr << "nearest-output-validator: " << v.why << "\n";
    return 1;
  }
  return judge::reject;
}
