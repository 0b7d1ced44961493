// contest-check: tells whether a file is a valid answer of the nearest-neighbour
// programs for an input file (any of several equally near points may be
// named), by the output validator's rule or, with --exact, the programs' bytes.
#include <unistd.h>

#include <iostream>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "tools/io.h"
#include "tools/nearest/agree.h"
#include "tools/version.h"

namespace {

constexpr std::string_view synopsis = "contest-check [--exact] INPUT OUTPUT";
constexpr std::string_view about =
    "Tells whether OUTPUT is a valid answer of nearest or nearest-slow for INPUT,\n"
    "any of several equally near points allowed: \"valid answer\" or \"not a valid\n"
    "answer\" on standard output, the first fault on standard error. Either file\n"
    "may be - for standard input (not both).\n"
    "  (default)  the numbers separated by any whitespace, as the package's output\n"
    "             validator reads them\n"
    "  --exact    the programs' bytes: each number followed by one space, then a\n"
    "             line feed and nothing after\n"
    "  --         ends the options\n"
    "  --help, -h this help; --version the version\n"
    "cost: O(n log n) time for n points (a sweep of its own finds the smallest\n"
    "  distances), about 52 bytes a point beside the two files (some 80 MB for\n"
    "  10^6 points)\n"
    "exit status: 0 valid, 1 not valid, 2 bad command line,\n"
    "  3 a file not read, output not written, or out of memory\n";

int refuse(const std::string& why) {
  std::cerr << "usage: " << synopsis << "\ncontest-check: " << why << "\n";
  return tools::exit_usage;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tools;
  // Options may stand before or after the files, until "--"; --help and
  // --version answer at once, whatever else is given.
  bool exact = false, options = true;
  std::vector<std::string> files;
  std::string bad;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (!options || a == "-" || a.empty() || a[0] != '-') {
      files.emplace_back(a);
    } else if (a == "--") {
      options = false;
    } else if (a == "--help" || a == "-h") {
      return finish("contest-check", "usage: " + std::string(synopsis) + "\n" + std::string(about),
                    exit_ok);
    } else if (a == "--version") {
      return finish("contest-check", version_line("contest-check"), exit_ok);
    } else if (a == "--exact") {
      exact = true;
    } else if (bad.empty()) {
      bad = "unknown option '" + std::string(a) + "'; options: --exact, --help, --version";
    }
  }
  if (!bad.empty()) return refuse(bad);
  if (files.size() != 2) {
    return refuse(std::string(files.size() < 2 ? "too few" : "too many") +
                  " files: INPUT and OUTPUT");
  }
  if (files[0] == "-" && files[1] == "-") {
    return refuse("INPUT and OUTPUT cannot both be standard input");
  }
  std::string bytes[2];
  try {
    for (std::size_t k = 0; k < 2; ++k) {
      const bool standard = files[k] == "-";
      const int error =
          standard ? read_all(STDIN_FILENO, bytes[k]) : read_file(files[k].c_str(), bytes[k]);
      if (error != 0) {
        const std::string what = "cannot read " + (standard ? "standard input" : files[k]);
        return io_failed("contest-check", what.c_str(), error);
      }
    }
  } catch (const std::bad_alloc&) {
    return no_memory("contest-check", "the files");
  }
  try {
    const std::string why =
        nearest_check(bytes[0], bytes[1], exact ? layout::exact : layout::tokens);
    if (why.empty()) return finish("contest-check", "valid answer\n", exit_ok);
    std::cerr << "contest-check: " << why << "\n";
    return finish("contest-check", "not a valid answer\n", exit_negative);
  } catch (const std::bad_alloc&) {
    return no_memory("contest-check", "the points");
  }
}
