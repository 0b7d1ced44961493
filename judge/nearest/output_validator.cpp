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
  std::string input, answer;
  if (!judge::read_file(argv[1], input) || !judge::read_file(argv[2], answer)) {
    std::cerr << "nearest-output-validator: cannot read " << argv[1] << " or " << argv[2] << "\n";
    return 1;
  }
  const judge::verdict v = judge::judge_nearest(input, answer, judge::read_stdin());
  if (v.accepted) return judge::accept;
  std::ofstream(std::string(argv[3]) + "/judgemessage.txt") << v.why << "\n";
  if (v.judge_fault) {
    std::cerr << "nearest-output-validator: " << v.why << "\n";
    return 1;
  }
  return judge::reject;
}
