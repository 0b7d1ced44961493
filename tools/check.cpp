// contest-check: tells whether a file is a valid answer of the nearest-neighbour
// programs for an input file (any of several equally near points may be
// named), by the output validator's rule or, with --exact, the programs' bytes.
#include <iostream>
#include <new>
#include <string>
#include <string_view>

#include "tools/io.h"
#include "tools/nearest/agree.h"
#include "tools/options.h"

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

static_assert(tools::nearest_check_bytes == 52, "the help's figure of bytes a point");

}  // namespace

int main(int argc, char** argv) {
  using namespace tools;
  constexpr tool_usage usage{"contest-check", synopsis, about, opt_exact, false, 2, 2};
  const cli c = parse_cli(argc, argv, usage, {});
  if (c.exit >= 0) return c.exit;
  std::string bytes[2];
  try {
    for (std::size_t k = 0; k < 2; ++k) {
      if (const int error = read_named(c.files[k], bytes[k]); error != 0) {
        return io_failed("contest-check", ("cannot read " + shown(c.files[k])).c_str(), error);
      }
    }
  } catch (const std::bad_alloc&) {
    return no_memory("contest-check", "the files");
  }
  try {
    const std::string why =
        nearest_check(bytes[0], bytes[1], c.exact ? layout::exact : layout::tokens);
    if (why.empty()) return finish("contest-check", "valid answer\n", exit_ok);
    std::cerr << "contest-check: " << why << "\n";
    return finish("contest-check", "not a valid answer\n", exit_negative);
  } catch (const std::bad_alloc&) {
    return no_memory("contest-check", "the points");
  }
}
