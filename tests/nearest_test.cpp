#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/memory.h"
#include "nearest/internal_walk.h"
#include "nearest/nearest.h"
#include "nearest/points.h"
#include "nearest/tree.h"
#include "tests/reference/nearest_brute.h"
#include "tests/reference/nearest_literal.h"
#include "tools/nearest/agree.h"
#include "tools/nearest/gen.h"
#include "tools/task.h"

namespace {

using nearest::link;
using nearest::none;
using nearest::nothing;
using nearest::pll;
using nearest::point;
using nearest::pool;
using nearest::score;
using reference::INF;
using tools::run;

constexpr std::int32_t lo = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t hi = std::numeric_limits<std::int32_t>::max();

std::string input_of(const std::vector<point>& a) {
  std::ostringstream s;
  s << a.size() << "\n";
  for (const point& p : a) s << p.x << " " << p.y << "\n";
  return s.str();
}

// (key, priority) pairs of tree inserts over so few values that equal keys
// and equal priorities abound.
rc::Gen<std::vector<std::pair<std::int32_t, std::int32_t>>> inserts() {
  return rc::gen::container<std::vector<std::pair<std::int32_t, std::int32_t>>>(
      rc::gen::pair(rc::gen::inRange<std::int32_t>(-3, 4), rc::gen::inRange<std::int32_t>(-2, 3)));
}

// Points with frequent ties: a tiny range, the 32-bit extremes, or anything.
rc::Gen<std::vector<point>> points(int most) {
  const rc::Gen<std::int32_t> coordinate =
      rc::gen::oneOf(rc::gen::inRange<std::int32_t>(0, 4),
                     rc::gen::elementOf(std::vector<std::int32_t>{lo, lo + 1, -1, 1000000000, hi}),
                     rc::gen::arbitrary<std::int32_t>());
  return rc::gen::mapcat(rc::gen::inRange(0, most + 1), [=](int n) {
    return rc::gen::container<std::vector<point>>(
        static_cast<std::size_t>(n), rc::gen::build<point>(rc::gen::set(&point::x, coordinate),
                                                           rc::gen::set(&point::y, coordinate)));
  });
}

// Match records and aggregates are std::pair, so their order is the
// standard's lexicographic one; what is the project's own is where its
// sentinels sit in it: `unmatched` above every record two 32-bit points give
// (a distance below 2^33, any id) and INF below every aggregate (x - y or
// x + y of a point, mirrored or not, any id).
TEST(Points, PairOrderIsLexicographic) {
  static_assert(std::is_same_v<pll, std::pair<std::int64_t, std::int64_t>>);
  const std::int64_t far = 2 * (std::int64_t{hi} - lo);
  for (const pll& r : {pll{far, hi}, pll{far, 0}, pll{0, hi}, pll{far - 1, hi}}) {
    EXPECT_LT(r, nearest::unmatched) << r.first << "," << r.second;
  }
  const std::int64_t mirrored_lo = 1000000000 - std::int64_t{hi};
  for (const pll& a : {pll{mirrored_lo - hi, 0}, pll{std::int64_t{lo} - hi, 0},
                       pll{std::int64_t{lo} + lo, 0}, pll{mirrored_lo + lo, 0}}) {
    EXPECT_LT(INF, a) << a.first << "," << a.second;
  }
}

// nearest orders the points by radix passes over digits of x:y, each
// coordinate with its sign bit flipped, and which of equally near points it
// names depends on that order. Coordinates a step from a power of two, either
// sign, straddle every bit, so whatever the digits' width each digit's
// boundary and the sign are crossed, ties are everywhere and every pass
// matters: the output is the literal's, which sorts with point_less.
RC_GTEST_PROP(Points, SortedByXThenYThenId, ()) {
  const auto coordinate = rc::gen::apply(
      [](int power, bool negative, int step) {
        const std::int64_t v = (negative ? -1 : 1) * (std::int64_t{1} << power) + step;
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, lo, hi));
      },
      rc::gen::inRange(0, 32), rc::gen::arbitrary<bool>(), rc::gen::inRange(-1, 2));
  const auto a = *rc::gen::container<std::vector<point>>(rc::gen::build<point>(
      rc::gen::set(&point::x, coordinate), rc::gen::set(&point::y, coordinate)));
  const std::string input = input_of(a);
  RC_ASSERT(run(nearest::run_fast, input).out == run(reference::nearest_literal, input).out);
}

TEST(Points, CountReading) {
  struct row {
    const char* input;
    std::int32_t n;
  };
  const row rows[] = {{"7 1 2", 7},       {"", 0}, {"x", 0}, {"-5", 0}, {"-99999999999", 0},
                      {"99999999999", hi}};
  for (const row& r : rows) {
    std::istringstream in(r.input);
    EXPECT_EQ(nearest::read_count(in), r.n) << r.input;
  }
}

// Each point takes its id before the reader extracts anything, so the ids
// stay 0..n-1 when the stream stops early; what is not supplied stays 0.
TEST(Points, ReaderNumbersEveryPointFromZero) {
  struct row {
    const char* input;
    std::vector<std::int32_t> xy;
  };
  const row rows[] = {{"1 2 3 4 5 6", {1, 2, 3, 4, 5, 6}},
                      {"1 2 3", {1, 2, 3, 0, 0, 0}},
                      {"1 2 x 4 5 6", {1, 2, 0, 0, 0, 0}},
                      {"", {0, 0, 0, 0, 0, 0}}};
  for (int round = 0; round < 2; ++round) {
    for (const row& r : rows) {
      std::istringstream in(r.input);
      const std::vector<point> a = nearest::read_points(in, 3);
      ASSERT_EQ(a.size(), 3u);
      for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(a[k].id, static_cast<std::int32_t>(k)) << r.input;
        EXPECT_EQ(a[k].x, r.xy[2 * k]) << r.input << " point " << k;
        EXPECT_EQ(a[k].y, r.xy[2 * k + 1]) << r.input << " point " << k;
      }
    }
  }
}

// In-order keys and ids of a tree, for checking its order.
void walk(const pool& p, link t, std::vector<std::int32_t>& keys, std::vector<std::int32_t>& ids) {
  if (t == none) return;
  walk(p, p[t].child[nearest::internal::left], keys, ids);
  keys.push_back(p[t].key);
  ids.push_back(nearest::id_of(p[t].own_up));
  walk(p, p[t].child[nearest::internal::right], keys, ids);
}

std::vector<std::int32_t> ids_of(const pool& p, link t) {
  std::vector<std::int32_t> keys, ids;
  walk(p, t, keys, ids);
  return ids;
}

// Checks every invariant below t: heap on prio, each aggregate the maximum of
// the own values it covers; returns the subtree's (up, down).
std::pair<score, score> check_subtree(const pool& p, link t) {
  if (t == none) return {nothing, nothing};
  const nearest::internal::node& v = p[t];
  for (link c : v.child) {
    if (c != none) RC_ASSERT(p[c].prio <= v.prio);
  }
  const auto [lu, ld] = check_subtree(p, v.child[nearest::internal::left]);
  const auto [ru, rd] = check_subtree(p, v.child[nearest::internal::right]);
  RC_ASSERT(v.up[nearest::internal::left] == std::max(v.own_up, lu));
  RC_ASSERT(v.up[nearest::internal::right] == std::max(v.own_up, ru));
  RC_ASSERT(v.down[nearest::internal::left] == std::max(v.own_down, ld));
  RC_ASSERT(v.down[nearest::internal::right] == std::max(v.own_down, rd));
  RC_ASSERT(nearest::internal::_up(p, t) == std::max({v.own_up, lu, ru}));
  RC_ASSERT(nearest::internal::_down(p, t) == std::max({v.own_down, ld, rd}));
  return {nearest::internal::_up(p, t), nearest::internal::_down(p, t)};
}

// The packed pair orders as (value, id) does, and gap is the exact
// difference of values, over the whole 32-bit range.
RC_GTEST_PROP(Tree, ScoresOrderAsTheirPairs, ()) {
  const rc::Gen<std::int32_t> c = rc::gen::oneOf(
      rc::gen::elementOf(std::vector<std::int32_t>{lo, lo + 1, -1, 0, 1, hi - 1, hi}),
      rc::gen::inRange<std::int32_t>(-2, 3), rc::gen::arbitrary<std::int32_t>());
  const rc::Gen<std::int32_t> id =
      rc::gen::oneOf(rc::gen::inRange<std::int32_t>(0, 3), rc::gen::just(hi - 1));
  const std::int32_t x1 = *c, y1 = *c, i1 = *id, x2 = *c, y2 = *c, i2 = *id;
  const pll u1{std::int64_t{x1} - y1, i1}, u2{std::int64_t{x2} - y2, i2};
  const pll d1{std::int64_t{x1} + y1, i1}, d2{std::int64_t{x2} + y2, i2};
  const score su1 = nearest::up_score(x1, y1, i1), su2 = nearest::up_score(x2, y2, i2);
  const score sd1 = nearest::down_score(x1, y1, i1), sd2 = nearest::down_score(x2, y2, i2);
  RC_ASSERT((su1 < su2) == (u1 < u2));
  RC_ASSERT((sd1 < sd2) == (d1 < d2));
  RC_ASSERT(nearest::gap(su1, su2) == u1.first - u2.first);
  RC_ASSERT(nearest::gap(sd1, sd2) == d1.first - d2.first);
  RC_ASSERT(nearest::id_of(su1) == i1);
  RC_ASSERT(nearest::id_of(sd2) == i2);
  RC_ASSERT(su1 > nothing);
  RC_ASSERT(sd1 > nothing);
}

TEST(Tree, EmptyTreeAndOneNode) {
  pool p;
  nearest::reset(p);
  EXPECT_EQ(nearest::internal::_up(p, none), nothing);
  EXPECT_EQ(nearest::internal::_down(p, none), nothing);
  EXPECT_EQ(nearest::internal::recalc(p, none), none);
  EXPECT_EQ(nearest::internal::split(p, none, 0), (std::pair<link, link>{none, none}));
  const link t = nearest::create(p, 7, 3, 4, 0);
  EXPECT_EQ(nearest::internal::_up(p, t), nearest::up_score(7, 3, 4));
  EXPECT_EQ(nearest::internal::_down(p, t), nearest::down_score(7, 3, 4));
  EXPECT_EQ(nearest::internal::recalc(p, t), t);
  for (int side : {nearest::internal::left, nearest::internal::right}) {
    EXPECT_EQ(p[t].up[side], p[t].own_up);
    EXPECT_EQ(p[t].down[side], p[t].own_down);
  }
}

// Keys 5, 1, 3, 3, 9 for ids 0..4, all at x = 0. Equal keys hold the newest
// first and go right at a split.
TEST(Tree, SplitSendsEqualKeysRight) {
  struct row {
    std::int32_t k;
    std::vector<std::int32_t> left, right;
    score left_down, right_up;
  };
  const auto up = [](std::int32_t y, std::int32_t id) { return nearest::up_score(0, y, id); };
  const auto down = [](std::int32_t y, std::int32_t id) { return nearest::down_score(0, y, id); };
  const row rows[] = {
      {lo, {}, {1, 3, 2, 0, 4}, nothing, up(1, 1)}, {1, {}, {1, 3, 2, 0, 4}, nothing, up(1, 1)},
      {3, {1}, {3, 2, 0, 4}, down(1, 1), up(3, 3)}, {4, {1, 3, 2}, {0, 4}, down(3, 3), up(5, 0)},
      {9, {1, 3, 2, 0}, {4}, down(5, 0), up(9, 4)}, {hi, {1, 3, 2, 0, 4}, {}, down(9, 4), nothing}};
  for (const row& r : rows) {
    pool p;
    nearest::reset(p);
    link t = none;
    const std::int32_t keys[] = {5, 1, 3, 3, 9};
    for (std::int32_t id = 0; id < 5; ++id) {
      nearest::insert(p, t, nearest::create(p, 0, keys[id], id, 10 * id - 20));
    }
    const auto [l, rt] = nearest::internal::split(p, t, r.k);
    EXPECT_EQ(ids_of(p, l), r.left) << "k = " << r.k;
    EXPECT_EQ(ids_of(p, rt), r.right) << "k = " << r.k;
    EXPECT_EQ(nearest::internal::_down(p, l), r.left_down) << "k = " << r.k;
    EXPECT_EQ(nearest::internal::_up(p, rt), r.right_up) << "k = " << r.k;
  }
}

// Ties on x + y, and on x - y, are broken by the larger id, in every part. The
// fourth point, inserted at key k, is offered the best of each part.
TEST(Tree, OffersPreferTheLargerId) {
  const point same_sum[] = {{1, 3, 2}, {2, 2, 5}, {3, 1, 1}};   // x + y = 4
  const point same_diff[] = {{3, 1, 2}, {4, 2, 5}, {5, 3, 1}};  // x - y = 2
  struct row {
    const point* pts;
    std::int32_t k;
    std::int32_t lower, upper;  // the ids offered, -1 for none
  };
  const row rows[] = {{same_sum, 0, -1, 1}, {same_sum, 2, 1, 5},   {same_sum, 3, 5, 2},
                      {same_sum, 4, 5, -1}, {same_diff, 0, -1, 5}, {same_diff, 2, 2, 5},
                      {same_diff, 3, 5, 1}, {same_diff, 4, 1, -1}};
  for (const row& r : rows) {
    for (std::int32_t prio : {-5, 1, 9}) {  // the new node at the root, inside, at a leaf
      pool p;
      nearest::reset(p);
      link t = none;
      for (int k = 0; k < 3; ++k) {
        const point& q = r.pts[k];
        nearest::insert(p, t, nearest::create(p, q.x, q.y, q.id, 2 * k));
      }
      const nearest::offers o = nearest::insert(p, t, nearest::create(p, 0, r.k, 9, prio));
      EXPECT_EQ(o.lower == nothing ? -1 : nearest::id_of(o.lower), r.lower)
          << "k = " << r.k << ", prio " << prio;
      EXPECT_EQ(o.upper == nothing ? -1 : nearest::id_of(o.upper), r.upper)
          << "k = " << r.k << ", prio " << prio;
    }
  }
}

// Whatever the priorities (many of them equal), every insert keeps the key
// order, the heap and all four aggregates, offers exactly the largest values
// below and at or above its key among the nodes already in, and a split of
// the result holds exactly the keys below and at or above k.
RC_GTEST_PROP(Tree, InsertKeepsOrderHeapAndAggregatesAndOffersTheMaxima, ()) {
  const auto ops = *inserts();
  pool p;
  nearest::reset(p);
  link t = none;
  std::int32_t id = 0;
  for (const auto& [y, prio] : ops) {
    const std::int32_t x = *rc::gen::elementOf(std::vector<std::int32_t>{0, 1, 2, lo, hi});
    score lower = nothing, upper = nothing;
    for (link n = 1; n < p.size(); ++n) {
      if (p[n].key < y) lower = std::max(lower, p[n].own_down);
      if (p[n].key >= y) upper = std::max(upper, p[n].own_up);
    }
    const nearest::offers o = nearest::insert(p, t, nearest::create(p, x, y, id++, prio));
    RC_ASSERT(o.lower == lower);
    RC_ASSERT(o.upper == upper);
    std::vector<std::int32_t> keys, ids;
    walk(p, t, keys, ids);
    RC_ASSERT(std::is_sorted(keys.begin(), keys.end()));
    RC_ASSERT(ids.size() == static_cast<std::size_t>(id));
    check_subtree(p, t);

    const std::int32_t k = *rc::gen::inRange<std::int32_t>(-4, 5);
    pool q = p;
    const auto [l, r] = nearest::internal::split(q, t, k);
    score lu = nothing, ld = nothing, ru = nothing, rd = nothing;
    for (link n = 1; n < q.size(); ++n) {
      score& u = q[n].key < k ? lu : ru;
      score& d = q[n].key < k ? ld : rd;
      u = std::max(u, q[n].own_up);
      d = std::max(d, q[n].own_down);
    }
    check_subtree(q, l);
    check_subtree(q, r);
    RC_ASSERT(nearest::internal::_up(q, l) == lu);
    RC_ASSERT(nearest::internal::_down(q, l) == ld);
    RC_ASSERT(nearest::internal::_up(q, r) == ru);
    RC_ASSERT(nearest::internal::_down(q, r) == rd);
    std::vector<std::int32_t> both = ids_of(q, l), right = ids_of(q, r);
    both.insert(both.end(), right.begin(), right.end());
    RC_ASSERT(both == ids);
  }
}

// The links a descent to key y passes from the root, ending with the absent
// link where it leaves the tree, as far as a trail holds.
std::vector<link> descent(const pool& p, link t, std::int32_t y) {
  std::vector<link> path;
  for (link at = t;;
       at = p[at].child[p[at].key < y ? nearest::internal::right : nearest::internal::left]) {
    path.push_back(at);
    if (at == none) break;
  }
  if (path.size() > nearest::internal::deepest) path.resize(nearest::internal::deepest);
  return path;
}

std::vector<link> links_of(const nearest::internal::trail& r) { return {r.at, r.at + r.size}; }

// A guess only saves time: inserts guided by the right path, the previous
// insert's path, a stale record or arbitrary links, by masks or by branches,
// leave the pool byte for byte as plain inserts do and offer the same. The path an insert reports
// is the descent the next insert at its key takes.
RC_GTEST_PROP(Tree, AnyGuessGivesThePlainInsert, ()) {
  const auto ops = *inserts();
  pool plain, guided;
  nearest::reset(plain);
  nearest::reset(guided);
  link pt = none, gt = none;
  nearest::internal::trail taken[2], stale;
  std::size_t last = 0;
  std::int32_t id = 0;
  for (const auto& [y, prio] : ops) {
    nearest::internal::trail guess;
    switch (*rc::gen::inRange(0, 4)) {
      case 0: {
        const std::vector<link> right = descent(guided, gt, y);
        std::copy(right.begin(), right.end(), guess.at);
        guess.size = right.size();
        break;
      }
      case 1:
        guess = taken[last];
        break;
      case 2:
        guess = stale;
        break;
      default: {
        const auto any = *rc::gen::container<std::vector<link>>(
            rc::gen::inRange<link>(0, static_cast<link>(guided.size())));
        guess.size = std::min(any.size(), nearest::internal::deepest);
        std::copy(any.begin(), any.begin() + static_cast<std::ptrdiff_t>(guess.size), guess.at);
      }
    }
    const nearest::offers a = nearest::insert(plain, pt, nearest::create(plain, 0, y, id, prio));
    const link n = nearest::create(guided, 0, y, id, prio);
    const nearest::offers b =
        *rc::gen::arbitrary<bool>()
            ? nearest::internal::insert<true>(guided, gt, n, guess, &taken[1 - last])
            : nearest::internal::insert<false>(guided, gt, n, guess, &taken[1 - last]);
    ++id;
    last = 1 - last;
    RC_ASSERT(a.lower == b.lower);
    RC_ASSERT(a.upper == b.upper);
    RC_ASSERT(pt == gt);
    RC_ASSERT(std::memcmp(plain.data(), guided.data(),
                          plain.size() * sizeof(nearest::internal::node)) == 0);
    RC_ASSERT(links_of(taken[last]) == descent(guided, gt, y));
    if (*rc::gen::inRange(0, 3) == 0) stale = taken[last];
  }
}

TEST(Tree, InsertPutsTheNewestFirstAmongEqualKeys) {
  pool p;
  nearest::reset(p);
  link t = none;
  for (std::int32_t id = 0; id < 4; ++id) nearest::insert(p, t, nearest::create(p, 0, 7, id, 0));
  nearest::insert(p, t, nearest::create(p, 0, 8, 4, 0));
  nearest::insert(p, t, nearest::create(p, 0, 6, 5, 0));
  EXPECT_EQ(ids_of(p, t), (std::vector<std::int32_t>{5, 3, 2, 1, 0, 4}));
}

// The walks read only: after any batch of descents (keys on the tree's
// nodes, past both ends, repeated, none at all) and on the empty tree, the
// pool is byte for byte as it was; each key's record is its descent, and a
// key equal to the one before it is not walked again.
TEST(Tree, WalksRecordEachPathAndChangeNothing) {
  pool p;
  nearest::reset(p);
  link t = none;
  const std::int32_t keys[] = {4, 1, 6, 0, 5, 2, 3};
  const std::int32_t prios[] = {9, 7, 8, 3, 4, 5, 1};
  for (std::int32_t id = 0; id < 7; ++id) {
    nearest::insert(p, t, nearest::create(p, 0, keys[id], id, prios[id]));
  }
  const pool before = p;
  const std::vector<std::int32_t> batches[] = {{4},          {0},       {7},        {3},
                                               {4, 0, 7, 3}, {4, 4, 2}, {-9, 9, 9}, {}};
  for (const std::vector<std::int32_t>& keys_of : batches) {
    nearest::internal::walks<4> w;
    std::copy(keys_of.begin(), keys_of.end(), w.keys);
    nearest::internal::start(w, t, keys_of.size());
    nearest::internal::finish(p, w);
    EXPECT_EQ(std::memcmp(p.data(), before.data(), p.size() * sizeof(nearest::internal::node)), 0);
    for (std::size_t k = 0; k < keys_of.size(); ++k) {
      const bool again = k > 0 && w.keys[k] == w.keys[k - 1];
      EXPECT_EQ(links_of(w.paths[k]), again ? std::vector<link>{} : descent(p, t, w.keys[k]))
          << "key " << w.keys[k];
    }
  }
  nearest::internal::walks<2> w;
  w.keys[0] = 1;
  w.keys[1] = 2;
  nearest::internal::start(w, none, 2);
  nearest::internal::finish(p, w);
  EXPECT_EQ(std::memcmp(p.data(), before.data(), p.size() * sizeof(nearest::internal::node)), 0);
  EXPECT_EQ(w.paths[0].size, 0u);
}

// The sweep steps a batch's walks between the inserts of the batch before:
// whatever the inserts change under them, the walks end within `deepest`
// steps and record only nodes of the pool, so that their records are fit to
// guide an insert.
RC_GTEST_PROP(Tree, WalksSteppedBetweenInsertsEndAndRecordOnlyNodes, ()) {
  const auto keys =
      *rc::gen::container<std::vector<std::int32_t>>(8, rc::gen::inRange<std::int32_t>(-3, 4));
  const auto ops = *inserts();
  pool p;
  nearest::reset(p);
  link t = none;
  std::int32_t id = 0;
  for (std::size_t k = 0; k < ops.size() / 2; ++k) {
    nearest::insert(p, t, nearest::create(p, 0, ops[k].first, id++, ops[k].second));
  }
  nearest::internal::walks<8> w;
  std::copy(keys.begin(), keys.end(), w.keys);
  nearest::internal::start(w, t, keys.size());
  std::size_t steps = 0;
  for (std::size_t k = ops.size() / 2; k < ops.size(); ++k) {
    nearest::insert(p, t, nearest::create(p, 0, ops[k].first, id++, ops[k].second));
    nearest::internal::step(p, w);
    ++steps;
  }
  for (; w.busy > 0; ++steps) nearest::internal::step(p, w);
  RC_ASSERT(steps <= std::max(ops.size() - ops.size() / 2, nearest::internal::deepest));
  for (const nearest::internal::trail& r : w.paths) {
    RC_ASSERT(r.size <= nearest::internal::deepest);
    for (link l : links_of(r)) RC_ASSERT(l < p.size());
  }
}

#ifndef NDEBUG
// Where assertions are on (the debug and sanitize builds), an operation
// called outside what it requires stops there.
TEST(TreeDeathTest, BrokenPreconditionsStop) {
  pool p;
  nearest::reset(p);
  link t = none;
  EXPECT_DEATH(nearest::insert(p, t, none), "n != none");
  EXPECT_DEATH(nearest::create(p, 0, 0, -1, 0), "id >= 0");
  EXPECT_DEATH(nearest::create(p, 0, 0, 0, nearest::internal::lowest), "prio > lowest");
  nearest::internal::walks<2> w;
  EXPECT_DEATH(nearest::internal::start(w, t, 3), "count <= width");
}
#endif

// Inputs with the line each program must print: the rows on ties pin the tie
// rules stated in nearest/nearest.h.
struct answer {
  const char* input;
  const char* fast;
  const char* slow;
};

const answer answers[] = {
    // the first offer stays: first pass lower, upper, then second pass
    {"3\n0 0\n0 0\n0 0\n", "3 1 2 \n", "2 1 1 \n"},
    {"3\n1 1\n0 0\n0 2\n", "2 3 2 \n", "2 1 1 \n"},
    {"3\n0 0\n0 5\n0 7\n", "2 3 2 \n", "2 3 2 \n"},
    // points 3 and 4 each have 1 and 2 at distance 1, in one part: the larger id
    {"4\n5 5\n5 5\n6 5\n4 5\n", "2 1 2 2 \n", "2 1 1 1 \n"},
    // beyond 32-bit sums and differences, and beyond 3000000000 apart
    {"2\n-2147483648 -2147483648\n2147483647 2147483647\n", "2 1 \n", "2 1 \n"},
    {"3\n-2147483648 -2147483648\n2147483647 2147483647\n0 0\n", "3 3 2 \n", "3 3 2 \n"},
    {"3\n-2147483648 2147483647\n2147483647 -2147483648\n0 0\n", "3 3 1 \n", "3 3 1 \n"},
    {"2\n-2147483648 0\n-2147483648 1\n", "2 1 \n", "2 1 \n"},
    {"4\n-2147483648 -2147483648\n-2147483648 2147483647\n2147483647 -2147483648\n"
     "2147483647 2147483647\n",
     "3 1 1 3 \n", "2 1 1 2 \n"},
};

TEST(Programs, TieRulesAndExtremeCoordinates) {
  for (const answer& a : answers) {
    EXPECT_EQ(run(nearest::run_fast, a.input).out, a.fast) << a.input;
    EXPECT_EQ(run(nearest::run_slow, a.input).out, a.slow) << a.input;
  }
}

// Priorities differ from run to run; the answer must not.
TEST(Programs, RepeatedRunsPrintTheSameLine) {
  std::string input = "200\n";
  for (int k = 0; k < 200; ++k) input += std::to_string(k % 3) + " " + std::to_string(k % 5) + "\n";
  const std::string first = run(nearest::run_fast, input).out;
  EXPECT_EQ(tools::nearest_check(input, first), "");
  for (int k = 0; k < 20; ++k) ASSERT_EQ(run(nearest::run_fast, input).out, first);
}

// Both programs refuse a count whose points the process cannot hold. Where it
// could hold them the case does not apply.
TEST(Programs, RefuseACountBeyondMemory) {
  struct row {
    tools::program p;
    const char* name;
    std::size_t bytes;
  };
  const row rows[] = {
      {nearest::run_fast, "nearest", sizeof(point) + sizeof(pll) + sizeof(nearest::internal::node)},
      {nearest::run_slow, "nearest-slow", sizeof(point) + sizeof(pll)}};
  std::string held;
  for (const row& r : rows) {
    if (common::fits(hi, r.bytes)) {
      held += std::string(held.empty() ? "" : " and ") + r.name + "'s";
      continue;
    }
    const tools::run_result got = run(r.p, "2147483647\n");
    EXPECT_EQ(got.status, 1);
    EXPECT_EQ(got.out, "");
    EXPECT_EQ(got.err, std::string(r.name) + ": out of memory for 2147483647 points\n");
  }
  if (!held.empty()) GTEST_SKIP() << "this machine could hold 2147483647 points of " << held;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool address_sanitizer = true;
#else
constexpr bool address_sanitizer = false;
#endif

// A count within the machine's memory but beyond the process's address-space
// limit is refused as one beyond memory is.
TEST(Programs, RefuseACountBeyondTheAddressSpaceLimit) {
  if (address_sanitizer) GTEST_SKIP() << "the address sanitizer cannot run under an address limit";
  struct row {
    tools::program p;
    const char* name;
  };
  for (const row& r : {row{nearest::run_fast, "nearest"}, row{nearest::run_slow, "nearest-slow"}}) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      const rlimit limit{std::size_t{1} << 29, std::size_t{1} << 29};
      setrlimit(RLIMIT_AS, &limit);
      const tools::run_result got = run(r.p, "40000000\n");
      const bool good = got.status == 1 && got.out.empty() &&
                        got.err == std::string(r.name) + ": out of memory for 40000000 points\n";
      _exit(good ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << r.name;
  }
}

RC_GTEST_PROP(Programs, BothAnswersPassTheChecker, ()) {
  const std::string input = input_of(*points(40));
  const tools::run_result fast = run(nearest::run_fast, input),
                          slow = run(nearest::run_slow, input);
  RC_ASSERT(tools::nearest_agree(input, fast, slow) == "");
  RC_ASSERT(fast.status == 0);
}

// nearest offers the same candidates in the same order as the literal
// formulation, so it prints its bytes, ties and the whole 32-bit range
// included.
RC_GTEST_PROP(Programs, FastPrintsTheLiteralBytes, ()) {
  const std::string input = input_of(*points(300));
  RC_ASSERT(run(nearest::run_fast, input).out == run(reference::nearest_literal, input).out);
}

// Larger inputs of every generator mode: deeper trees, and many blocks of
// walks ahead of the inserts.
TEST(Programs, FastPrintsTheLiteralBytesOnGeneratedInputs) {
  for (const char* mode : {"uniform", "clustered", "duplicate-heavy", "small-range", "wide"}) {
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
      tools::rng r(seed);
      const std::string input =
          tools::generate(tools::nearest_gen, r, {3000 + static_cast<int>(seed), "", mode});
      ASSERT_EQ(run(nearest::run_fast, input).out, run(reference::nearest_literal, input).out)
          << mode << ", seed " << seed;
    }
  }
}

RC_GTEST_PROP(Programs, SlowEqualsBruteForce, ()) {
  const std::vector<point> a = *points(40);
  const tools::run_result slow = run(nearest::run_slow, input_of(a));
  RC_ASSERT(slow.out == reference::nearest_brute(a));
  RC_ASSERT(slow.status == 0);
}

// Any text whose count is small: truncated, signed, broken or surplus tokens
// all leave status 0 and an answer for the points as the reader sees them.
RC_GTEST_PROP(Programs, MalformedInputsStillGetValidAnswers, ()) {
  const auto tokens = *rc::gen::container<std::vector<std::string>>(rc::gen::oneOf(
      rc::gen::map(rc::gen::inRange(-3, 4), [](int v) { return std::to_string(v); }),
      rc::gen::elementOf(std::vector<std::string>{"x", "+2", "-", "1e3", "99999999999",
                                                  "-2147483649", "2147483647", "3.5", "\n"})));
  std::string input = std::to_string(*rc::gen::inRange(-2, 12));
  for (const std::string& t : tokens) input += " " + t;
  const tools::run_result fast = run(nearest::run_fast, input),
                          slow = run(nearest::run_slow, input);
  RC_ASSERT(fast.status == 0);
  RC_ASSERT(tools::nearest_agree(input, fast, slow) == "");
  RC_ASSERT(fast.out == run(reference::nearest_literal, input).out);
}

}  // namespace
