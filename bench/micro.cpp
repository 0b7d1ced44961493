// micro: Google Benchmark timings of the fast programs' stream functions on
// inputs held in memory, for sizes where starting the process hides the
// work (seqcount at 5099 characters runs in about the time a process takes
// to start). The inputs come from the project's generators with fixed seeds.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "seqcount/seqcount.h"
#include "tools/seqcount/gen.h"

namespace {

std::string seqcount_input(int size, const char* mode, const char* alphabet) {
  tools::rng r(static_cast<std::uint64_t>(size));
  tools::gen_options o;
  o.size = size;
  o.mode = mode;
  o.alphabet = alphabet;
  return tools::generate(tools::seqcount_gen, r, o);
}

void seqcount_run(benchmark::State& state, const char* mode, const char* alphabet) {
  const std::string input = seqcount_input(static_cast<int>(state.range(0)), mode, alphabet);
  for (auto _ : state) {
    const tools::run_result r = tools::run(seqcount::run_fast, input);
    benchmark::DoNotOptimize(r.out);
  }
}

}  // namespace

BENCHMARK_CAPTURE(seqcount_run, uniform_letters, "uniform", "abcdefghijklmnopqrstuvwxyz")
    ->Arg(5099)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(seqcount_run, all_a, "uniform", "a")->Arg(5099)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(seqcount_run, pattern_rich, "pattern", "abcd")
    ->Arg(5099)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(seqcount_run, pattern_word, "word", "abcd")
    ->Arg(5099)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
