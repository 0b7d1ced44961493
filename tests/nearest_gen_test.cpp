// What each nearest generator mode promises, over many seeds and sizes
// (plain loops, so that every build runs them): every input passes the
// validator, and each mode keeps to its ranges and shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tools/nearest/gen.h"
#include "tools/nearest/valid.h"
#include "tools/task.h"

namespace {

using point = std::pair<std::int64_t, std::int64_t>;

// The points of a generated input, after the validator has passed it.
std::vector<point> points(std::uint64_t seed, int size, const char* mode) {
  tools::rng r(seed);
  const std::string in = tools::generate(tools::nearest_gen, r, {size, "", mode});
  EXPECT_EQ(tools::nearest_valid(in), "") << mode << ", seed " << seed;
  std::istringstream s(in);
  std::size_t n = 0;
  s >> n;
  std::vector<point> p(n);
  for (point& q : p) s >> q.first >> q.second;
  EXPECT_EQ(n, static_cast<std::size_t>(size));
  return p;
}

bool within(const std::vector<point>& p, std::int64_t lo, std::int64_t hi) {
  return std::all_of(p.begin(), p.end(), [&](const point& q) {
    return lo <= q.first && q.first <= hi && lo <= q.second && q.second <= hi;
  });
}

constexpr std::int64_t top = 1000000000;

TEST(Gen, SmallRangeAndUniformStayInTheirSquares) {
  for (std::uint64_t seed = 0; seed < 200; ++seed) {
    const int size = 1 + static_cast<int>(seed % 300);
    EXPECT_TRUE(within(points(seed, size, "small-range"), 0, 3)) << "seed " << seed;
    EXPECT_TRUE(within(points(seed, size, "uniform"), 0, top)) << "seed " << seed;
  }
}

TEST(Gen, ClusteredPointsLieNearAtMostFourCentres) {
  for (std::uint64_t seed = 0; seed < 200; ++seed) {
    std::vector<point> p = points(seed, 1 + static_cast<int>(seed % 300), "clustered");
    EXPECT_TRUE(within(p, 0, top));
    // Points of one cluster are within 2000 of each other on each axis, so
    // each group taken around a remaining point takes its whole cluster.
    int groups = 0;
    while (!p.empty()) {
      const point c = p.front();
      std::erase_if(p, [&](const point& q) {
        return std::abs(q.first - c.first) <= 2000 && std::abs(q.second - c.second) <= 2000;
      });
      ++groups;
    }
    EXPECT_LE(groups, 4) << "seed " << seed;
  }
}

TEST(Gen, DuplicateHeavyHasFewDistinctPlaces) {
  for (std::uint64_t seed = 0; seed < 200; ++seed) {
    const int size = 1 + static_cast<int>(seed % 300);
    const std::vector<point> p = points(seed, size, "duplicate-heavy");
    EXPECT_TRUE(within(p, 0, tools::nearest_few));
    EXPECT_LE(std::set<point>(p.begin(), p.end()).size(), static_cast<std::size_t>(size) / 4 + 1)
        << "seed " << seed;
  }
}

TEST(Gen, WideReachesBothEndsOfThe32BitRange) {
  for (std::uint64_t seed = 0; seed < 50; ++seed) {
    const std::vector<point> p = points(seed, 300, "wide");
    std::set<std::int64_t> seen;
    for (const point& q : p) seen.insert({q.first, q.second});
    EXPECT_TRUE(seen.count(std::numeric_limits<std::int32_t>::min())) << "seed " << seed;
    EXPECT_TRUE(seen.count(std::numeric_limits<std::int32_t>::max())) << "seed " << seed;
    EXPECT_LT(*seen.begin(), 0) << "seed " << seed;
  }
}

}  // namespace
