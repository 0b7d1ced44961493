// contest-validate: tells whether standard input is a well-formed input of a task.
#include <unistd.h>

#include <iostream>
#include <new>
#include <string>

#include "tools/io.h"
#include "tools/options.h"
#include "tools/tasks.h"

namespace {

constexpr tools::tool_usage usage{
    "contest-validate", "contest-validate TASK < INPUT",
    "Tells whether standard input is a well-formed input of TASK: \"well-formed\" or\n"
    "\"not well-formed\" on standard output, and the first violation on standard error.\n"
    "exit status: 0 well-formed, 1 not well-formed, 2 bad command line,\n"
    "  3 input not read, output not written, or out of memory\n",
    0};

}  // namespace

int main(int argc, char** argv) {
  using namespace tools;
  const cli c = parse_cli(argc, argv, usage, task_infos);
  if (c.exit >= 0) return c.exit;
  try {
    std::string input;
    if (const int error = read_all(STDIN_FILENO, input); error != 0) {
      return io_failed(usage.name, "cannot read standard input", error);
    }
    const std::string why = validator_of(c.index)(input);
    if (why.empty()) return finish(usage.name, "well-formed\n", exit_ok);
    std::cerr << "contest-validate: " << c.t->name << ": " << why << "\n";
    return finish(usage.name, "not well-formed\n", exit_negative);
  } catch (const std::bad_alloc&) {
    return no_memory(usage.name, "the input");
  }
}
