// contest-check: tells whether a file is a valid answer of the nearest-neighbour
// programs for an input file (any of several equally near points may be
// named).
#include <iostream>
#include <new>
#include <string>
#include <string_view>

#include "tools/io.h"
#include "tools/nearest/agree.h"
#include "tools/version.h"

namespace {

constexpr std::string_view synopsis = "contest-check INPUT_FILE OUTPUT_FILE";
constexpr std::string_view about =
    "Tells whether OUTPUT_FILE is a valid answer of nearest or nearest-slow for\n"
    "INPUT_FILE, any of several equally near points allowed: \"valid answer\" or\n"
    "\"not a valid answer\" on standard output, the first fault on standard error.\n"
    "cost: O(n log n) time for n points (a sweep of its own finds the smallest\n"
    "  distances), about 64 bytes a point beside the two files\n"
    "exit status: 0 valid, 1 not valid, 2 bad command line,\n"
    "  3 a file not read, output not written, or out of memory\n";

}  // namespace

int main(int argc, char** argv) {
  using namespace tools;
  const std::string help = "usage: " + std::string(synopsis) + "\n" + std::string(about);
  if (const int status = answer_request(argc, argv, "contest-check", help); status >= 0)
    return status;
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] == '-') {
      std::cerr << "usage: " << synopsis << "\ncontest-check: unknown option '" << argv[i]
                << "'; options: --help\n";
      return exit_usage;
    }
  }
  if (argc != 3) {
    std::cerr << "usage: " << synopsis << "\ncontest-check: " << (argc < 3 ? "too few" : "too many")
              << " arguments\n";
    return exit_usage;
  }
  try {
    std::string input, output;
    for (int k = 1; k <= 2; ++k) {
      if (const int error = read_file(argv[k], k == 1 ? input : output); error != 0) {
        return io_failed("contest-check", ("cannot read " + std::string(argv[k])).c_str(), error);
      }
    }
    const std::string why = nearest_check(input, output);
    if (why.empty()) return finish("contest-check", "valid answer\n", exit_ok);
    std::cerr << "contest-check: " << why << "\n";
    return finish("contest-check", "not a valid answer\n", exit_negative);
  } catch (const std::bad_alloc&) {
    return no_memory("contest-check", "the files");
  }
}
