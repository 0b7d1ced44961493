// contest-gen: writes one seeded input of a task to standard output.
#include <new>
#include <string>

#include "tools/io.h"
#include "tools/options.h"
#include "tools/tasks.h"

namespace {

constexpr tools::tool_usage usage{
    "contest-gen", "contest-gen TASK [--seed S] [--size N] [--alphabet BYTES] [--mode MODE]",
    "Writes one input of TASK to standard output; the same options give the same bytes.\n"
    "  --seed S          the seed, 0 to 2^64-1 (default 1)\n"
    "  --size N          characters (seqcount), commands (textpos) or points (nearest);\n"
    "                    default: the task's gen size, below\n"
    "  --alphabet BYTES  the bytes the text is drawn from (seqcount, textpos): any\n"
    "                    but whitespace (space, \\t, \\n, \\v, \\f, \\r)\n"
    "  --mode MODE       the shape of the input\n"
    "With the default size and alphabet, every mode but those outside the problem\n"
    "statement writes an input that contest-validate accepts.\n"
    "exit status: 0 written, 2 bad command line, 3 output not written or out of memory\n",
    tools::opt_seed | tools::opt_size | tools::opt_alphabet | tools::opt_mode};

}  // namespace

int main(int argc, char** argv) {
  using namespace tools;
  const cli c = parse_cli(argc, argv, usage, task_infos);
  if (c.exit >= 0) return c.exit;
  gen_options o;
  o.size = c.size.value_or(c.t->gen_size);
  o.alphabet = c.alphabet.value_or(std::string(c.t->alphabet));
  o.mode = c.mode.value_or(split_modes(c.t->modes).front());
  rng r(c.seed.value_or(1));
  // Written as it is made: a failed write ends the run at once, and memory
  // that runs out (a model or table the generator keeps) after what was
  // written already.
  sink s;
  try {
    stream(s, STDOUT_FILENO);
    generator_of(c.index)(r, o, s);
  } catch (const std::bad_alloc&) {
    return no_memory(usage.name, [&](std::ostream& err) { err << "an input of size " << o.size; });
  }
  flush(s);
  return ok(s) ? exit_ok : io_failed(usage.name, "cannot write standard output", s.error);
}
