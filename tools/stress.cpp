// stress: runs a task's fast and slow programs on seeded generated inputs,
// smallest first, and stops at the first pair of runs that do not agree.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/options.h"
#include "tools/tasks.h"

namespace {

void show(const char* what, const std::string& bytes) {
  std::cout << "--- " << what << " (" << bytes.size() << " bytes)\n" << bytes;
  if (!bytes.empty() && bytes.back() != '\n') std::cout << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tools;
  cli c =
      parse_cli(argc, argv,
                "stress TASK [--runs N] [--seed S] [--size MAX] [--alphabet BYTES] [--mode MODE]");
  if (!c.ok) return 2;
  const task& t = *c.t;
  const int runs = c.runs > 0 ? c.runs : 200;
  const int max = c.size > 0 ? c.size : t.max_size;
  const std::vector<std::string> modes =
      c.mode.empty() ? split_modes(t.modes) : std::vector{c.mode};

  for (int i = 0; i < runs; ++i) {
    const std::uint64_t seed = c.seed + static_cast<std::uint64_t>(i);
    gen_options o;
    o.size = static_cast<int>(static_cast<std::int64_t>(i) * (max + 1) / runs);
    o.alphabet = c.alphabet.empty() ? std::string(t.alphabet) : c.alphabet;
    o.mode = modes[static_cast<std::size_t>(i) % modes.size()];
    rng r(seed);
    const std::string input = t.gen(r, o);
    const run_result fast = run(t.fast, input), slow = run(t.slow, input);
    const std::string why = t.compare(input, fast, slow);
    if (why.empty()) continue;
    std::cout << "stress: " << t.name << ": " << why << " at seed " << seed << " (size " << o.size
              << ", mode " << o.mode << ")\n";
    if (input.size() <= 4096) {
      show("input", input);
    } else {
      std::ofstream("stress-fail.in", std::ios::binary) << input;
      std::cout << "--- input written to stress-fail.in (" << input.size() << " bytes)\n";
    }
    show("fast output", fast.out);
    show("slow output", slow.out);
    std::cout << "--- exit status: fast " << fast.status << ", slow " << slow.status << "\n";
    return 1;
  }
  std::cout << "stress: " << t.name << ": " << runs << " runs agree (seeds " << c.seed << ".."
            << c.seed + static_cast<std::uint64_t>(runs - 1) << ", sizes 0.." << max << ")\n";
  return 0;
}
