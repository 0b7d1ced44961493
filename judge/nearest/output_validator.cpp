// nearest-output-validator INPUT JUDGE_ANSWER FEEDBACK_DIR < OUTPUT: exits 42
// when OUTPUT names for every point another point at the smallest distance,
// 43 otherwise, with one line naming the first fault in
// FEEDBACK_DIR/judgemessage.txt. A fault of the judge's answer, a file that
// cannot be read, or a command line it cannot work with is a judging error:
// exit 1, one line on standard error (and in judgemessage.txt).
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <ios>
#include <iostream>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/guard.h"
#include "common/input.h"
#include "judge/kattis.h"
#include "judge/nearest_output.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: nearest-output-validator INPUT JUDGE_ANSWER FEEDBACK_DIR < OUTPUT\n";
    return judge::failed;
  }
  common::binary_streams();
  const std::string message = std::string(argv[3]) + "/judgemessage.txt";
  auto judging_error = [&](const std::string& why) {
    std::ofstream(message) << why << "\n";
    std::cerr << "nearest-output-validator: " << why << "\n";
    return judge::failed;
  };
  auto cannot_read = [&](const char* what, int reason) {
    return judging_error("cannot read " + std::string(what) + ": " + std::strerror(reason));
  };
  // Each file in turn, so that a failed read names its file. The output is
  // read as a stream, never held: its length is the contestant's to choose.
  // The read buffers (64 KiB each) are on the heap, off a small stack.
  const char* reading = argv[1];
  try {
    const int input = judge::open_file(argv[1]);
    if (input < 0) return cannot_read(argv[1], errno);
    std::vector<nearest::point> a;
    {
      const std::unique_ptr<common::fdbuf> in(new common::fdbuf(input));
      a = judge::read_input(*in);
    }
    reading = argv[2];
    const int answer = judge::open_file(argv[2]);
    if (answer < 0) return cannot_read(argv[2], errno);
    std::vector<std::int32_t> best;
    {
      const std::unique_ptr<common::fdbuf> judged(new common::fdbuf(answer));
      best = judge::read_answer(*judged, a.size());
    }
    reading = "standard input";
    const std::unique_ptr<common::fdbuf> team(new common::fdbuf(0));
    const tools::nearest_verdict v = judge::judge_nearest(a, best, *team);
    if (v.accepted) return judge::accept;
    if (v.judge_fault) return judging_error(v.why);
    std::ofstream(message) << v.why << "\n";
    return judge::reject;
  } catch (const std::ios_base::failure& e) {
    return cannot_read(reading, common::reason_of(e));
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {  // a size no allocation could ever give
  }
  // What was held is gone by now: the line's few bytes can be had.
  return judging_error("out of memory for " + std::string(reading));
}
