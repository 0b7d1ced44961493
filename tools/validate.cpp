// contest-validate: tells whether a file, or standard input, is a well-formed input of a task.
#include <iostream>
#include <new>
#include <string>
#include <string_view>

#include "tools/io.h"
#include "tools/options.h"
#include "tools/tasks.h"

namespace {

constexpr std::string_view about =
    "Tells whether INPUT (a file; standard input when it is absent or -) is a\n"
    "well-formed input of TASK: \"well-formed\" or \"not well-formed\" on standard\n"
    "output, and the first violation on standard error.\n"
    "exit status: 0 well-formed, 1 not well-formed, 2 bad command line,\n"
    "  3 input not read, output not written, or out of memory\n";

}  // namespace

int main(int argc, char** argv) {
  using namespace tools;
  // The help closes with the tasks, from the registry.
  const std::string text = std::string(about) + "tasks: " + task_names(task_infos) + "\n";
  const tool_usage usage{"contest-validate", "contest-validate TASK [INPUT]", text, 0, true, 0, 1};
  const cli c = parse_cli(argc, argv, usage, task_infos);
  // A negative exit means the command line named work to do; zero or above is already the exit
  // status, so nothing is read.
  if (c.exit >= 0) return c.exit;
  const char* name = c.files.empty() ? "-" : c.files[0];
  // Reading and validating both happen inside the try, so running out of memory in either ends in
  // status 3 rather than an uncaught exception.
  try {
    std::string input;
    // A nonzero result is the error code that io_failed reports. An empty input is no error here
    // and still goes to the validator.
    if (const int error = read_named(name, input); error != 0) {
      return io_failed(usage.name, ("cannot read " + shown(name)).c_str(), error);
    }
    const std::string why = validator_of(c.index)(input);
    // The validator returns the first violation as text, so an empty string is the verdict
    // "well-formed".
    if (why.empty()) return finish(usage.name, "well-formed\n", exit_ok);
    // The reason goes to standard error, leaving only the verdict on standard output for scripts.
    std::cerr << "contest-validate: " << c.t->name << ": " << why << "\n";
    return finish(usage.name, "not well-formed\n", exit_negative);
  } catch (const std::bad_alloc&) {
    return no_memory(usage.name, "the input");
  }
}
