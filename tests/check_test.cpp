// The checker's smallest distances (tools/nearest/distances.h) against the
// brute force, the checker on generated answers and beyond memory, and the
// ranges the generators' draws (tools/random.h) assert.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cstdint>
#include <limits>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "common/memory.h"
#include "nearest/points.h"
#include "tests/reference/nearest_brute.h"
#include "tools/nearest/agree.h"
#include "tools/nearest/distances.h"
#include "tools/nearest/gen.h"
#include "tools/random.h"

namespace {

using nearest::point;

constexpr std::int32_t lo = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t hi = std::numeric_limits<std::int32_t>::max();

// The sweep's matches in the programs' output format, as the brute force
// writes them: the first position at the smallest distance.
std::string answer(const std::vector<point>& a) {
  std::string out;
  for (const tools::nearest_found& f : tools::nearest_distances(a)) {
    out += std::to_string(f.at + 1) + " ";
  }
  return out + "\n";
}

std::vector<point> numbered(std::vector<point> a) {
  for (std::size_t i = 0; i < a.size(); ++i) a[i].id = static_cast<std::int32_t>(i);
  return a;
}

rc::Gen<std::vector<point>> points(const rc::Gen<std::int32_t>& coordinate, int most) {
  return rc::gen::map(
      rc::gen::mapcat(rc::gen::inRange(0, most + 1),
                      [=](int n) {
                        return rc::gen::container<std::vector<point>>(
                            static_cast<std::size_t>(n),
                            rc::gen::build<point>(rc::gen::set(&point::x, coordinate),
                                                  rc::gen::set(&point::y, coordinate)));
                      }),
      numbered);
}

RC_GTEST_PROP(nearest, DistancesEqualTheBruteForceOnAnyPoints, ()) {
  const std::vector<point> a = *points(rc::gen::arbitrary<std::int32_t>(), 80);
  RC_ASSERT(answer(a) == reference::nearest_brute(a));
}

// Few places and the 32-bit edges: many points at one place, on one line,
// and at equal distances in several quadrants.
RC_GTEST_PROP(nearest, DistancesEqualTheBruteForceOnTies, ()) {
  const auto coordinate = rc::gen::oneOf(rc::gen::inRange<std::int32_t>(-2, 3),
                                         rc::gen::elementOf(std::vector<std::int32_t>{
                                             lo, lo + 1, -1000000000, 1000000000, hi - 1, hi}));
  const std::vector<point> a = *points(coordinate, 60);
  RC_ASSERT(answer(a) == reference::nearest_brute(a));
}

TEST(nearest, DistancesOfSmallAndExtremeSets) {
  struct row {
    std::vector<point> a;
    std::vector<std::int64_t> distance;
    std::string out;
  };
  const row rows[] = {
      {{}, {}, "\n"},
      {{{7, 7, 0}}, {0}, "0 \n"},
      {{{0, 0, 0}, {0, 0, 0}}, {0, 0}, "2 1 \n"},
      {{{lo, lo, 0}, {hi, hi, 0}}, {8589934590, 8589934590}, "2 1 \n"},
      {{{lo, hi, 0}, {hi, lo, 0}, {0, 0, 0}}, {4294967295, 4294967295, 4294967295}, "3 3 1 \n"},
      // the four corners: each quadrant's sums at both ends of their range
      {{{lo, lo, 0}, {lo, hi, 0}, {hi, lo, 0}, {hi, hi, 0}},
       {4294967295, 4294967295, 4294967295, 4294967295},
       "2 1 1 2 \n"},
      {{{-1000000000, -1000000000, 0}, {1000000000, 1000000000, 0}},
       {4000000000, 4000000000},
       "2 1 \n"},
      // three at one place: each names the first of the others
      {{{5, 5, 0}, {5, 5, 0}, {5, 5, 0}}, {0, 0, 0}, "2 1 1 \n"},
      // a point with four equally near neighbours, one in each quadrant
      {{{0, 0, 0}, {1, 1, 0}, {-1, 1, 0}, {-1, -1, 0}, {1, -1, 0}},
       {2, 2, 2, 2, 2},
       "2 1 1 1 1 \n"},
  };
  for (const row& r : rows) {
    const std::vector<point> a = numbered(r.a);
    const std::vector<tools::nearest_found> f = tools::nearest_distances(a);
    ASSERT_EQ(f.size(), r.distance.size());
    for (std::size_t i = 0; i < f.size(); ++i) EXPECT_EQ(f[i].distance, r.distance[i]) << i;
    EXPECT_EQ(answer(a), r.out);
    EXPECT_EQ(reference::nearest_brute(a), r.out);
  }
}

// Generated inputs of every mode, larger than the properties reach: the
// checker accepts the brute force's answer, and refuses it with one match
// moved to a point one farther.
TEST(nearest, CheckerJudgesGeneratedAnswersAsTheBruteForceDoes) {
  for (const char* mode : {"uniform", "clustered", "duplicate-heavy", "small-range", "wide"}) {
    tools::rng r(5);
    const std::string input = tools::generate(tools::nearest_gen, r, {2000, "", mode});
    std::istringstream in(input);
    const std::vector<point> a = nearest::read_points(in, nearest::read_count(in));
    const std::string brute = reference::nearest_brute(a);
    EXPECT_EQ(tools::nearest_check(input, brute), "") << mode;
    EXPECT_EQ(answer(a), brute) << mode;
  }
  const std::string input = "3\n0 0\n2 0\n3 0\n";
  EXPECT_EQ(tools::nearest_check(input, "2 3 2 \n"), "");
  EXPECT_EQ(tools::nearest_check(input, "3 3 2 \n"),
            "point 1 reports 3 at distance 3, but 2 is at distance 2");
}

// Memory running out is no verdict: a count whose points cannot be held is
// std::bad_alloc, under either rule, for the caller to refuse.
TEST(nearest, CheckerGivesNoVerdictForACountBeyondMemory) {
  if (common::fits(static_cast<std::size_t>(hi), tools::nearest_check_bytes)) {
    GTEST_SKIP() << "2^31 - 1 points fit in this machine's memory";
  }
  for (const tools::layout rule : {tools::layout::exact, tools::layout::tokens}) {
    EXPECT_THROW(tools::nearest_check("2147483647\n", "", rule), std::bad_alloc);
  }
}

// Where asserts are on, a draw outside its stated range stops the run
// instead of dividing by zero or overflowing.
TEST(Random, DrawsAssertTheirRanges) {
  tools::rng r(1);
  EXPECT_EQ(tools::below(r, 1), 0u);
  EXPECT_EQ(tools::between(r, hi, hi), hi);
  const std::int64_t wide = tools::between(r, INT64_MIN, INT64_MAX - 1);
  EXPECT_LT(wide, INT64_MAX);
#ifdef NDEBUG
  GTEST_SKIP() << "asserts are off in this build";
#else
  EXPECT_DEATH(tools::below(r, 0), "n >= 1");
  EXPECT_DEATH(tools::between(r, 2, 1), "lo <= hi");
  EXPECT_DEATH(tools::between(r, INT64_MIN, INT64_MAX), "width");
#endif
}

}  // namespace
