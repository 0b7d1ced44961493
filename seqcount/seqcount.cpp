// seqcount: counts pattern subsequences with one rolling row of prefix-match
// counts. Column j of the row counts, modulo 998244353, the ways to pick j of
// the characters read so far that spell the first j letters of the pattern.
#include "seqcount/seqcount.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "common/guard.h"
#include "common/memory.h"
#include "common/scan.h"
#include "common/start.h"
#include "seqcount/pattern.h"

// The strip loops are built twice on x86-64 compilers that take per-function
// target attributes and can ask the CPU what it runs: once for the baseline
// instruction set and once for AVX2. Elsewhere the baseline loop is the only one.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define SEQCOUNT_DISPATCH 1
#else
#define SEQCOUNT_DISPATCH 0
#endif

namespace seqcount {
namespace {

// The row is kept in `lanes` interleaved strips: column j lives in strip
// j % lanes at index j / lanes. A column j = r (mod lanes) with r >= 1 reads
// column j - 1 at the same index of strip r - 1, so a byte of a class below
// lane_bits updates whole strips, each one contiguous loop that vectorises.
// Higher classes (columns that are multiples of lanes) are rare and stay
// scalar.
constexpr int lane_bits = 4;
constexpr std::size_t lanes = std::size_t{1} << lane_bits;
static_assert(lane_bits >= 1, "strip 0 alone holds the classes from lane_bits up");

// Strips are padded to a multiple of this many columns, and whole blocks of
// it are updated, so that the update loop needs neither a scalar remainder
// nor a check that the two strips overlap: GCC's -O2, the judges' usual
// flag, vectorises only such loops.
constexpr std::size_t block = 8;

// to[q] += from[q] (mod 998244353) for the first `blocks` blocks of columns.
[[gnu::always_inline]] inline void add_strip(std::int32_t* __restrict to,
                                             const std::int32_t* __restrict from,
                                             std::size_t blocks) {
  for (std::size_t q = 0; q < block * blocks; ++q) to[q] = add32(to[q], from[q]);
}

// The count itself, inlined into one function per instruction set so that the
// strip loops are vectorised at each one's width.
[[gnu::always_inline]] inline std::int64_t count_body(const std::string& s, const std::string& w) {
  // Columns above the largest admissible length never feed a column at or
  // below it, so the row stops there (and never passes the pattern's end).
  std::size_t top = 0;
  for (std::size_t len = 1; len <= s.size() && len <= w.size(); len = 2 * len + 1) top = len;
  if (top == 0) return 0;

  // Column j holds letter 'a' + ctz(j): a byte equal to w[2^t - 1] feeds
  // exactly the columns 2^t, 3 * 2^t, 5 * 2^t, ... and each of them reads a
  // column of another class, so one byte's updates never see each other.
  std::array<int, 256> cls;
  cls.fill(-1);
  for (int t = 0; (std::size_t{1} << t) <= top; ++t) {
    cls[static_cast<unsigned char>(w[(std::size_t{1} << t) - 1])] = t;
  }

  const std::size_t len = (top / lanes + block) / block * block;
  common::need(lanes * len * sizeof(std::int32_t));
  std::vector<std::int32_t> dp(lanes * len, 0);
  auto strip = [&](std::size_t r) { return dp.data() + r * len; };
  dp[0] = 1;  // the empty prefix, matched once whatever has been read
  // Length of the longest pattern prefix that is a subsequence of the bytes
  // read so far: every column beyond reach + 1, up to top, is still zero.
  std::size_t reach = 0;
  for (char ch : s) {
    int t = cls[static_cast<unsigned char>(ch)];
    if (t < 0) continue;
    std::size_t hi = std::min(reach + 1, top);
    if (t < lane_bits) {
      for (std::size_t r = std::size_t{1} << t; r < lanes && r <= hi; r += std::size_t{2} << t) {
        // Columns up to hi, and the rest of their block: past reach both
        // strips hold zeros, and past top nothing is ever read.
        add_strip(strip(r), strip(r - 1), ((hi - r) / lanes + block) / block);
      }
    } else {
      // Column q * lanes reads column q * lanes - 1: the last strip, index q - 1.
      std::int32_t* to = strip(0);
      const std::int32_t* from = strip(lanes - 1);
      const std::size_t step = std::size_t{2} << (t - lane_bits);
      for (std::size_t q = std::size_t{1} << (t - lane_bits); q * lanes <= hi; q += step) {
        to[q] = add32(to[q], from[q - 1]);
      }
    }
    if (reach < top && w[reach] == ch) ++reach;
  }

  std::int64_t answer = 0;
  for (std::size_t j = 1; j <= top; j = 2 * j + 1)
    answer = add(answer, strip(j % lanes)[j / lanes]);
  return answer;
}

std::int64_t count_baseline(const std::string& s, const std::string& w) { return count_body(s, w); }

#if SEQCOUNT_DISPATCH
// Eight 32-bit counts to an instruction where the baseline (SSE2) has four.
[[gnu::target("avx2")]] std::int64_t count_avx2(const std::string& s, const std::string& w) {
  return count_body(s, w);
}
#endif

}  // namespace

bool runs(isa set) {
  switch (set) {
    case isa::baseline:
      return true;
    case isa::avx2:
#if SEQCOUNT_DISPATCH
      __builtin_cpu_init();
      return __builtin_cpu_supports("avx2") != 0;
#else
      return false;
#endif
  }
  return false;
}

std::int64_t count(const std::string& s, const std::string& w, isa set) {
  assert(runs(set));
#if SEQCOUNT_DISPATCH
  if (set == isa::avx2) return count_avx2(s, w);
#endif
  (void)set;
  return count_baseline(s, w);
}

std::int64_t count(const std::string& s, const std::string& w) {
  static const isa best = runs(isa::avx2) ? isa::avx2 : isa::baseline;
  return count(s, w, best);
}

int run_fast(std::istream& in, std::ostream& out, std::ostream& err) {
  return common::guard(in, out, err, "seqcount", "the string", [&] {
    std::string s;
    common::get(in, s);
    const std::string w = buildPattern(s.size());
    out << count(s, w) << '\n';
    return 0;
  });
}

}  // namespace seqcount

#ifndef NO_MAIN
constexpr common::program program{
    "seqcount", seqcount::about,
    "One row of prefix-match counts: O(n * m) time, any length of input.\n", false};
int main(int argc, char** argv) { return common::run(argc, argv, program, seqcount::run_fast); }
#endif
