#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "tests/reference/textpos_words.h"
#include "textpos/commands.h"
#include "textpos/internal_walk.h"
#include "textpos/textpos.h"
#include "textpos/tree.h"
#include "tools/task.h"
#include "tools/textpos/agree.h"
#include "tools/textpos/gen.h"
#include "tools/textpos/valid.h"

namespace {

using textpos::link;
using textpos::pool;
using textpos::tree;
using tools::run;

constexpr std::int32_t int_min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int_max = std::numeric_limits<std::int32_t>::max();

// The sums of a stretch of text, counted.
textpos::sums count(const std::string& text) {
  const std::size_t last = text.rfind(' ');
  return textpos::sums{static_cast<std::int32_t>(text.size()),
                       static_cast<std::int32_t>(std::count(text.begin(), text.end(), ' ')),
                       last == std::string::npos ? -1 : static_cast<std::int32_t>(last)};
}

bool same(const textpos::sums& a, const textpos::sums& b) {
  return std::tie(a.size, a.spaces, a.last_space) == std::tie(b.size, b.spaces, b.last_space);
}

// A pool and the characters the tests gave its nodes, by link: the tree
// keeps of each only whether it is a space, which check holds to them.
struct text {
  pool p;
  std::string chr = std::string(1, '\0');
};

// A new one-node tree, its character noted.
tree make(text& x, char c, std::int32_t prio) {
  const tree u = textpos::make(x.p, c, prio);
  x.chr.resize(std::max<std::size_t>(x.chr.size(), u.root + 1));
  x.chr[u.root] = c;
  return u;
}

// Walks the subtree at t: appends its sequence to seq and returns the first
// broken invariant (heap order, a space bit other than the character's, or
// left sums other than those counted), or "".
std::string check(const text& x, link t, std::string& seq) {
  if (t == 0) return "";
  const textpos::internal::node& n = textpos::internal::at(x.p, t);
  const textpos::internal::node &l = textpos::internal::at(x.p, n.lchild),
                                &r = textpos::internal::at(x.p, n.rchild);
  if ((n.lchild != 0 && textpos::internal::prio(l) > textpos::internal::prio(n)) ||
      (n.rchild != 0 && textpos::internal::prio(r) > textpos::internal::prio(n))) {
    return "heap order broken";
  }
  if (textpos::internal::is_space(x.p, t) != (x.chr[t] == ' ')) return "wrong space bit";
  const std::size_t from = seq.size();
  if (std::string why = check(x, n.lchild, seq); !why.empty()) return why;
  if (!same(n.left, count(seq.substr(from)))) return "wrong left sums";
  seq += x.chr[t];
  return check(x, n.rchild, seq);
}

// The sequence of t, checking the tree and the sums beside its root.
std::string sequence(const text& x, const tree& t) {
  std::string seq;
  EXPECT_EQ(check(x, t.root, seq), "");
  EXPECT_TRUE(same(t.all, count(seq)));
  return seq;
}

// Appends the characters of s with the given priorities, as the program does.
tree build(text& x, const std::string& s, const std::vector<std::int32_t>& prios) {
  tree root;
  for (std::size_t i = 0; i < s.size(); ++i) {
    root = textpos::merge(x.p, root, make(x, s[i], prios[i % prios.size()]));
  }
  return root;
}

// The same characters through build, which appends along the right spine.
tree build_spine(text& x, const std::string& s, const std::vector<std::int32_t>& prios) {
  x.chr += s;
  std::size_t i = 0;
  return textpos::build(x.p, s, [&] { return prios[i++ % prios.size()]; });
}

TEST(Tree, SplitClampsOutsideTheSequence) {
  text x;
  pool& p = x.p;
  for (std::int32_t k : {-5, 0, 3}) {
    const auto [l, r] = textpos::split(p, tree{}, k);
    EXPECT_EQ(l.root, link{0});
    EXPECT_EQ(r.root, link{0});
  }
  for (std::int32_t k : {int_min, -1, 0, 3, 4, int_max}) {
    const tree t = build(x, "a c", {5, 1, 3});
    const auto [l, r] = textpos::split(p, t, k);
    EXPECT_EQ((k <= 0 ? r : l).root, t.root) << "k = " << k;
    EXPECT_EQ((k <= 0 ? l : r).root, link{0}) << "k = " << k;
    EXPECT_EQ(sequence(x, textpos::merge(p, l, r)), "a c");
  }
}

TEST(Tree, MergeWithAnEmptySideOrEqualPriorities) {
  text x;
  pool& p = x.p;
  const tree t = build(x, "xy", {2, 7});
  EXPECT_EQ(textpos::merge(p, t, tree{}).root, t.root);
  EXPECT_EQ(textpos::merge(p, tree{}, t).root, t.root);
  EXPECT_EQ(textpos::merge(p, tree{}, tree{}).root, link{0});
  const tree a = build(x, "ab", {4, 4}), b = build(x, "cd", {4, 4});
  const tree m = textpos::merge(p, a, b);
  EXPECT_EQ(m.root, b.root);  // the right-hand root becomes the parent
  EXPECT_EQ(sequence(x, m), "abcd");
}

TEST(Tree, OneNodeSums) {
  text x;
  pool& p = x.p;
  EXPECT_TRUE(same(textpos::make(p, ' ', 0).all, {1, 1, 0}));
  EXPECT_TRUE(same(textpos::make(p, 'a', 0).all, {1, 0, -1}));
}

TEST(Tree, SpaceBetweenTwoLettersInEveryShape) {
  for (std::int32_t p0 = 0; p0 < 3; ++p0) {
    for (std::int32_t p1 = 0; p1 < 3; ++p1) {
      for (std::int32_t p2 = 0; p2 < 3; ++p2) {
        text x;
        pool& p = x.p;
        const tree t = build(x, "a b", {p0, p1, p2});
        EXPECT_EQ(sequence(x, t), "a b");
        EXPECT_TRUE(same(t.all, {3, 1, 1}));
        EXPECT_EQ(textpos::search_space(p, t, 1), 1);
      }
    }
  }
}

TEST(Tree, SearchSpaceAtTheEdges) {
  struct row {
    const char* text;
    std::int32_t k, want;
  };
  const row rows[] = {
      {"ab", 0, -1},   {" a ", 0, -1},       {" a ", 2, 2}, {"a b ", 2, 3},
      {"   ", 3, 2},   {"", 0, -1},          {"", 1, 0},    {"", int_max, 0},
      {"a b", -1, -1}, {"a b", int_min, -1}, {"a b", 2, 3}, {"a b", int_max, 3},
  };
  for (const row& r : rows) {
    for (const std::vector<std::int32_t>& prios :
         {std::vector<std::int32_t>{0}, {9, 3, 5, 1}, {1, 2, 3, 4}}) {
      text x;
      pool& p = x.p;
      const tree t = build(x, r.text, prios);
      EXPECT_EQ(textpos::search_space(p, t, r.k), r.want) << '"' << r.text << "\" k = " << r.k;
    }
  }
}

TEST(Tree, ErasedSlotsAreTakenFirst) {
  text x;
  pool& p = x.p;
  tree root = build(x, "abc", {1, 3, 2});
  textpos::erase(p, root, 1);
  textpos::erase(p, root, 0);
  EXPECT_EQ(sequence(x, root), "c");
  EXPECT_EQ(make(x, 'x', 7).root, link{1});  // the last slot freed comes first
  const tree s = make(x, ' ', 0);
  EXPECT_EQ(s.root, link{2});
  EXPECT_TRUE(same(s.all, {1, 1, 0}));  // a reused slot is a whole new node
  EXPECT_EQ(textpos::internal::at(p, 2).lchild, link{0});
  EXPECT_TRUE(same(textpos::internal::at(p, 2).left, {}));
  EXPECT_EQ(make(x, 'y', 0).root, link{4});
  EXPECT_EQ(p.nodes.size(), 5U);
}

#ifndef NDEBUG
// Where assertions are on (the debug and sanitize builds), an operation
// called outside what it requires stops there instead of walking off the
// tree.
TEST(TreeDeathTest, BrokenPreconditionsStop) {
  text x;
  pool& p = x.p;
  tree root = build(x, "ab", {1, 2});
  EXPECT_DEATH(textpos::erase(p, root, 2), "k < t.all.size");
  EXPECT_DEATH(textpos::erase(p, root, -1), "0 <= k");
  EXPECT_DEATH(textpos::insert(p, root, 0, root), "u.all.size == 1");
  EXPECT_DEATH(build_spine(x, "cd", {1}), "nodes.size");
}
#endif

RC_GTEST_PROP(Tree, SpineBuildGivesTheTreeOfAppendingMerges, ()) {
  const auto s = *rc::gen::container<std::string>(rc::gen::elementOf(std::string("a _")));
  const auto prios =
      *rc::gen::nonEmpty(rc::gen::container<std::vector<std::int32_t>>(rc::gen::inRange(0, 4)));
  text a, b;
  const tree ra = build_spine(a, s, prios), rb = build(b, s, prios);
  RC_ASSERT(ra.root == rb.root);
  RC_ASSERT(same(ra.all, rb.all));
  for (std::size_t t = 1; t <= s.size(); ++t) {
    const textpos::internal::node &m = a.p.nodes[t], &n = b.p.nodes[t];
    RC_ASSERT(std::tie(m.lchild, m.rchild, m.mark) == std::tie(n.lchild, n.rchild, n.mark));
    RC_ASSERT(same(m.left, n.left));
  }
  RC_ASSERT(sequence(a, ra) == s);
}

// Priorities from a tiny range, so equal ones are common and shapes vary.
// Edits go by split and merge or by one descent, in any mix.
RC_GTEST_PROP(Tree, EditsMatchAStringModel, ()) {
  text x;
  pool& p = x.p;
  tree root;
  std::string model;
  const int steps = *rc::gen::inRange(0, 60);
  for (int i = 0; i < steps; ++i) {
    const auto len = static_cast<std::int32_t>(model.size());
    const std::int32_t k = *rc::gen::inRange(-2, len + 3);
    const auto at = static_cast<std::size_t>(std::clamp(k, 0, len));
    switch (*rc::gen::inRange(0, 8)) {
      case 0: {  // insert in front of k
        const char c = *rc::gen::elementOf(std::string("a _"));
        const auto [l, r] = textpos::split(p, root, k);
        root = textpos::merge(p, textpos::merge(p, l, make(x, c, *rc::gen::inRange(0, 4))), r);
        model.insert(at, 1, c);
        break;
      }
      case 1: {  // delete the character after the first k
        const auto [l, r] = textpos::split(p, root, k);
        root = textpos::merge(p, l, textpos::split(p, r, 1).second);
        if (at < model.size()) model.erase(at, 1);
        break;
      }
      case 2: {  // both halves of a split are the model's halves
        const auto [l, r] = textpos::split(p, root, k);
        RC_ASSERT(sequence(x, l) == model.substr(0, at));
        RC_ASSERT(sequence(x, r) == model.substr(at));
        root = textpos::merge(p, l, r);
        break;
      }
      case 3: {  // insert in front of k by one descent
        const char c = *rc::gen::elementOf(std::string("a _"));
        textpos::insert(p, root, k, make(x, c, *rc::gen::inRange(0, 4)));
        model.insert(at, 1, c);
        break;
      }
      case 4: {  // delete the character after the first k by one descent
        if (at < model.size()) {
          textpos::erase(p, root, static_cast<std::int32_t>(at));
          model.erase(at, 1);
        }
        break;
      }
      case 5: {  // the left side's sums without splitting
        const textpos::sums h = textpos::head(p, root, k);
        const std::string left = model.substr(0, at);
        RC_ASSERT(h.spaces == static_cast<std::int32_t>(std::count(left.begin(), left.end(), ' ')));
        const std::size_t last = left.rfind(' ');
        RC_ASSERT(h.last_space ==
                  (last == std::string::npos ? -1 : static_cast<std::int32_t>(last)));
        break;
      }
      case 6: {  // the character at k and the sums in front of it
        if (at < model.size()) {
          const textpos::place c = textpos::find(p, root, static_cast<std::int32_t>(at));
          RC_ASSERT(c.space == (model[at] == ' '));
          RC_ASSERT(x.chr[c.at] == model[at]);
          RC_ASSERT(same(c.front, count(model.substr(0, at))));
        }
        break;
      }
      default: {  // the k-th space, or -1 for k <= 0, or the size past the last
        const auto spaces = static_cast<std::int32_t>(std::count(model.begin(), model.end(), ' '));
        const std::int32_t j = *rc::gen::inRange(-1, spaces + 2);
        std::int32_t want = j <= 0 ? -1 : len;
        for (std::int32_t s = 0, seen = 0; j > 0 && s < len; ++s) {
          if (model[static_cast<std::size_t>(s)] == ' ' && ++seen == j) want = s;
        }
        RC_ASSERT(textpos::search_space(p, root, j) == want);
        if (j >= 1 && j <= spaces) {  // the j-th space's node and what is in front of it
          const textpos::place c = textpos::find_space(p, root, j);
          RC_ASSERT(c.space && x.chr[c.at] == ' ');
          RC_ASSERT(same(c.front, count(model.substr(0, static_cast<std::size_t>(want)))));
        }
      }
    }
    std::string seq;
    RC_ASSERT(check(x, root.root, seq) == "");
    RC_ASSERT(seq == model);
    RC_ASSERT(same(root.all, count(model)));
  }
}

// A walk of t to key k, by position or by spaces, until it is over.
textpos::internal::walk walked(const pool& p, const tree& t, std::int32_t k, bool by_spaces) {
  textpos::internal::walk w;
  textpos::internal::start(p, t, k, by_spaces, w);
  while (w.t != 0) textpos::internal::step(p, w);
  return w;
}

// The nodes a plain descent passes from the root of t: by position, head's
// and split's to k; by spaces, search_space's to the k-th space, which stops
// at the node that settles it.
std::vector<link> descent(const pool& p, const tree& t, std::int32_t k, bool by_spaces) {
  std::vector<link> path;
  if (by_spaces && (k <= 0 || k > t.all.spaces)) return path;
  for (link a = t.root; a != 0;) {
    path.push_back(a);
    const textpos::internal::node& n = textpos::internal::at(p, a);
    const std::int32_t left = by_spaces ? n.left.spaces : n.left.size;
    if (k <= left) {
      if (by_spaces && k == left) break;
      a = n.lchild;
      continue;
    }
    k -= left + (by_spaces ? (textpos::internal::is_space(p, a) ? 1 : 0) : 1);
    if (by_spaces && k == 0) break;
    a = n.rchild;
  }
  return path;
}

// A walk records the path its command's descent takes, from the root down
// as far as its record holds: by position the whole path to the bottom, by
// spaces search_space's path and then on below it. A walk that strays (one
// that always steps left, say) guides every descent wrong and slows the
// program down without changing an answer, so only this shows it.
RC_GTEST_PROP(Tree, WalksRecordThePathOfThePlainDescent, ()) {
  const auto s = *rc::gen::container<std::string>(rc::gen::elementOf(std::string("a _")));
  const auto prios =
      *rc::gen::nonEmpty(rc::gen::container<std::vector<std::int32_t>>(rc::gen::inRange(0, 4)));
  text x;
  const tree t = build(x, s, prios);
  const bool by_spaces = *rc::gen::arbitrary<bool>();
  const auto len = static_cast<std::int32_t>(s.size());
  const std::int32_t k = *rc::gen::inRange(-2, len + 3);
  const textpos::internal::walk w = walked(x.p, t, k, by_spaces);
  std::vector<link> want = descent(x.p, t, k, by_spaces);
  want.resize(std::min(want.size(), common::deepest));
  const std::vector<link> got(w.path.at, w.path.at + w.path.size);
  if (by_spaces) {
    RC_ASSERT(got.size() >= want.size());
    RC_ASSERT(std::equal(want.begin(), want.end(), got.begin()));
  } else {
    RC_ASSERT(got == want);
  }
}

// The descents guided by a walk's record of the key they take, by one of a
// key nearby or of the other kind, or by links drawn at random, answer as
// unguided ones and leave the same tree, node for node.
RC_GTEST_PROP(Tree, AnyGuessGivesTheUnguidedDescent, ()) {
  const auto s = *rc::gen::container<std::string>(rc::gen::elementOf(std::string("a _")));
  const auto prios =
      *rc::gen::nonEmpty(rc::gen::container<std::vector<std::int32_t>>(rc::gen::inRange(0, 4)));
  text a, b;  // a takes the guided descents, b the unguided ones
  tree ra = build(a, s, prios), rb = build(b, s, prios);
  const auto len = static_cast<std::int32_t>(s.size());
  const std::int32_t k = *rc::gen::inRange(-2, len + 3);
  const auto spaces = static_cast<std::int32_t>(std::count(s.begin(), s.end(), ' '));
  const std::int32_t j = *rc::gen::inRange(-1, spaces + 2);
  textpos::internal::walk w;
  switch (*rc::gen::inRange(0, 3)) {
    case 0:  // the walk the program makes before the descent
      w = walked(a.p, ra, k, false);
      break;
    case 1:  // a walk to another key
      w = walked(a.p, ra, k + *rc::gen::inRange(-3, 4), *rc::gen::arbitrary<bool>());
      break;
    default: {  // any links, real or not
      w.path.size = *rc::gen::inRange<std::size_t>(0, common::deepest + 1);
      for (std::size_t d = 0; d < w.path.size; ++d) {
        w.path.at[d] = *rc::gen::inRange<link>(0, static_cast<link>(a.p.nodes.size() + 3));
      }
    }
  }
  RC_ASSERT(same(textpos::internal::head(a.p, ra, k, w.path), textpos::head(b.p, rb, k)));
  const textpos::internal::walk v = walked(a.p, ra, j, true);
  RC_ASSERT(textpos::internal::search_space(a.p, ra, j, v.path) ==
            textpos::search_space(b.p, rb, j));
  RC_ASSERT(textpos::internal::search_space(a.p, ra, j, w.path) ==
            textpos::search_space(b.p, rb, j));
  const auto same_place = [](const textpos::place& c, const textpos::place& d) {
    return c.at == d.at && c.space == d.space && same(c.front, d.front);
  };
  if (len > 0) {
    const std::int32_t at = std::clamp(k, 0, len - 1);
    RC_ASSERT(same_place(textpos::internal::find(a.p, ra, at, w.path), textpos::find(b.p, rb, at)));
  }
  if (j >= 1 && j <= spaces) {
    RC_ASSERT(same_place(textpos::internal::find_space(a.p, ra, j, v.path),
                         textpos::find_space(b.p, rb, j)));
    RC_ASSERT(same_place(textpos::internal::find_space(a.p, ra, j, w.path),
                         textpos::find_space(b.p, rb, j)));
  }
  if (*rc::gen::arbitrary<bool>()) {
    const char c = *rc::gen::elementOf(std::string("a _"));
    const std::int32_t prio = *rc::gen::inRange(0, 4);
    textpos::internal::insert(a.p, ra, k, make(a, c, prio), w.path);
    textpos::insert(b.p, rb, k, make(b, c, prio));
  } else if (len > 0) {
    const std::int32_t at = std::clamp(k, 0, len - 1);
    textpos::internal::erase(a.p, ra, at, w.path);
    textpos::erase(b.p, rb, at);
  }
  RC_ASSERT(ra.root == rb.root);
  RC_ASSERT(same(ra.all, rb.all));
  RC_ASSERT(sequence(a, ra) == sequence(b, rb));
  for (std::size_t t = 1; t < a.p.nodes.size(); ++t) {
    const textpos::internal::node &m = a.p.nodes[t], &n = b.p.nodes[t];
    RC_ASSERT(std::tie(m.lchild, m.rchild, m.mark) == std::tie(n.lchild, n.rchild, n.mark));
    RC_ASSERT(same(m.left, n.left));
  }
}

// The window applies every command read, in the order read, each once its
// walk is over; an apply that says stop ends the run there; a read that
// throws has the commands read before it applied first.
TEST(Tree, TheWindowAppliesTheCommandsInOrder) {
  text x;
  const tree t = build(x, std::string(200, 'a'), {3, 1, 4, 1, 5});
  for (const int count : {0, 1, 31, 32, 33, 100}) {
    for (const int stop : {-1, 0, 31, 32, 99}) {
      std::vector<int> applied;
      int read = 0;
      textpos::internal::windowed<int>(
          x.p, [&](int& c) { return read < count && (c = read++, true); },
          [&](const int& c, textpos::internal::walk& w) {
            textpos::internal::start(x.p, t, c, false, w);
          },
          [&](const int& c, const textpos::internal::walk& w) {
            EXPECT_EQ(w.t, link{0});
            applied.push_back(c);
            return c != stop;
          });
      const int last = stop >= 0 && stop < count ? stop + 1 : count;
      ASSERT_EQ(applied.size(), static_cast<std::size_t>(last)) << count << " " << stop;
      for (int i = 0; i < last; ++i) EXPECT_EQ(applied[static_cast<std::size_t>(i)], i);
    }
  }
  std::vector<int> applied;
  int read = 0;
  const auto throws = [&] {
    textpos::internal::windowed<int>(
        x.p,
        [&](int& c) {
          if (read == 40) throw std::runtime_error("read");
          c = read++;
          return true;
        },
        [&](const int& c, textpos::internal::walk& w) {
          textpos::internal::start(x.p, t, c, false, w);
        },
        [&](const int& c, const textpos::internal::walk&) {
          applied.push_back(c);
          return true;
        });
  };
  EXPECT_THROW(throws(), std::runtime_error);
  EXPECT_EQ(applied.size(), 40u);
}

// The validator reads ahead of what it checks in turn (a "?2", which asks
// of the text): a violation found in turn still comes before any read after
// it, within the window of walks and past it.
TEST(Validator, AQueryCheckedInTurnComesBeforeWhatIsReadAfterIt) {
  std::string edits;
  for (int i = 0; i < 33; ++i) edits += "+ 1 b\n";
  struct row {
    std::string input, why;
  };
  const row rows[] = {
      {"2 3\nab cd\n?2 3 1\n?1 1\nx\n",
       "line 3: command 1 (?2 3 1): no word 3 in a text of 2 words"},
      {"2 3\nab cd\n?2 1 3 junk\n?1 1\n",
       "line 3: command 1 (?2 1 3): word 1 has fewer than 3 characters"},
      {"2 2\nab cd\n?2 2 2 \n", "line 3: expected a line feed, found a space"},
      {"2 4\nab cd\n+ 1 _\n?2 1 1\n?2 2 1\n- 9\n",
       "line 4: command 2 (?2 1 1): word 1 has fewer than 1 characters"},
      {"2 3\nab cd\n- 3\n?2 2 3\n+ 99 Q\n",
       "line 4: command 2 (?2 2 3): no word 2 in a text of 1 words"},
      {"1 35\na\n" + edits + "?2 1 40\n?2 2 1\n",
       "line 36: command 34 (?2 1 40): word 1 has fewer than 40 characters"},
      {"1 40\na\n" + edits + "?2 1 34\n?2 2 1\n",
       "line 37: command 35 (?2 2 1): no word 2 in a text of 1 words"},
      {"1 36\na\n" + edits + "?2 1 34\n?2 1 35\n- 1\n",
       "line 37: command 35 (?2 1 35): word 1 has fewer than 35 characters"},
  };
  for (const row& r : rows) EXPECT_EQ(tools::textpos_valid(r.input), r.why) << r.input;
}

// Inputs outside the well-formed ranges: answers both programs give (the
// fast program's where the two differ), including the mended cases.
TEST(Programs, AnswersOutsideTheWellFormedRanges) {
  struct row {
    const char* what;
    const char* input;
    const char* fast;
    const char* slow;  // nullptr: as fast
  };
  const row rows[] = {
      {"?1 before the text", "2 2 ab cd ?1 0 ?1 -2147483648", "1 0\n1 -2147483648\n", "1 1\n1 1\n"},
      {"?1 past the end", "2 2 ab cd ?1 6 ?1 2147483647", "2 3\n2 2147483644\n", nullptr},
      {"?1 on the empty text", "0 2 ?1 1 ?1 3", "1 1\n1 3\n", nullptr},
      {"?2 x past the word", "2 2 ab cd ?2 1 4 ?2 1 0", "4\n0\n", nullptr},
      {"?2 w <= 0", "2 2 ab cd ?2 0 3 ?2 -2147483648 5", "3\n5\n", nullptr},
      {"?2 after the last word", "2 2 ab cd ?2 3 1 ?2 2147483647 1", "7\n7\n", nullptr},
      {"?2 on the empty text", "0 2 ?2 1 4 ?2 2 4", "4\n5\n", nullptr},
      {"?2 in an empty word", "2 2 ab cd + 3 _ ?2 2 1", "4\n", nullptr},
      {"?2 beyond 32 bits", "2 2 ab cd ?2 2 2147483647 ?2 1 -2147483648",
       "2147483650\n-2147483648\n", nullptr},
      {"+ outside the text", "2 4 ab cd + -2147483648 z + 2147483647 y ?2 2 1 ?2 2 3", "5\n7\n",
       nullptr},
      {"delete outside the text", "2 3 ab cd x 2147483647 x -2147483648 ?2 2 1", "3\n", nullptr},
      {"delete on the empty text", "0 2 - 1 ?1 1", "1 1\n", nullptr},
      {"negative n reads no word", "-3 1 ?1 1", "1 1\n", nullptr},
      {"negative q runs no command", "2 -1 ab cd ?1 1", "", nullptr},
  };
  for (const row& r : rows) {
    const tools::run_result fast = run(textpos::run_fast, r.input);
    const tools::run_result slow = run(textpos::run_slow, r.input);
    EXPECT_EQ(fast.out, r.fast) << r.what;
    EXPECT_EQ(slow.out, r.slow ? r.slow : r.fast) << r.what;
    EXPECT_EQ(fast.status, 0) << r.what;
    EXPECT_EQ(slow.status, 0) << r.what;
    EXPECT_EQ(fast.err + slow.err, "") << r.what;
  }
}

// Input that ends early or holds a token that is not what the grammar wants:
// the lines already written stay, and nothing after the fault is acted on.
TEST(Programs, StopAtTheFirstUnreadableToken) {
  struct row {
    const char* input;
    const char* out;
  };
  const row rows[] = {
      {"", ""},
      {"2", ""},
      {"x 1 ab ?1 1", ""},
      {"2 1 ab", ""},
      {"2147483647 1 ab cd", ""},
      {"2 3 ab cd ?1 1 ?1", "1 1\n"},
      {"2 3 ab cd ?1 1 + 2", "1 1\n"},
      {"2 3 ab cd ?1 1 ?2 1", "1 1\n"},
      {"2 3 ab cd ?1 q ?1 1", ""},
      {"2 3 ab cd ?1 1 ?2 1 99999999999 ?1 1", "1 1\n"},
      {"2 3 ab cd ?1 2147483648 ?1 1", ""},
      {"2 3 ab cd del x ?1 1", ""},
      {"2 3 ab cd + z a ?1 1", ""},
      {"2 2147483647 ab cd ?1 1 ?1 4", "1 1\n2 1\n"},
  };
  for (const row& r : rows) {
    for (tools::program p : {textpos::run_fast, textpos::run_slow}) {
      const tools::run_result got = run(p, r.input);
      EXPECT_EQ(got.out, r.out) << r.input;
      EXPECT_EQ(got.status, 0) << r.input;
    }
  }
}

// Commands are read a batch at a time: a fault or the q-th command ends the
// run at exactly that command wherever it falls.
TEST(Programs, StopExactlyWhereTheCommandsEnd) {
  for (int cut = 0; cut <= 70; ++cut) {
    std::string commands, want;
    for (int i = 0; i < cut; ++i) {
      commands += i % 3 == 0 ? "+ 1 x " : "?1 2 ";
      if (i % 3 != 0) want += "1 2\n";
    }
    const std::string faulty = "1 99 abc " + commands + "?1 z ?1 1";
    const std::string counted = "1 " + std::to_string(cut) + " abc " + commands + "?1 1 ?1 1";
    for (tools::program p : {textpos::run_fast, textpos::run_slow}) {
      EXPECT_EQ(run(p, faulty).out, want) << faulty;
      EXPECT_EQ(run(p, counted).out, want) << counted;
    }
  }
}

// A generated command: its row of the grammar, two numbers and a character.
// The well-formed rendering folds the numbers into range.
using raw = std::tuple<int, std::int32_t, std::int32_t, char>;

std::string render(const std::vector<std::string>& words, const std::vector<raw>& cmds, bool fold) {
  using textpos::op;
  std::string text, body;
  for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
  const std::string first = text;
  std::int32_t q = 0;
  for (const auto& [row, a, b, c] : cmds) {
    const auto kind = static_cast<op>(row);
    const std::string token(textpos::of(kind).token);
    const auto len = static_cast<std::int32_t>(text.size());
    auto in = [&](std::int32_t v, std::int32_t n) { return fold ? 1 + (v & int_max) % n : v; };
    switch (kind) {
      case op::find: {
        const auto spaces = static_cast<std::int32_t>(std::count(text.begin(), text.end(), ' '));
        const std::int32_t k = in(a, spaces + 1);
        std::size_t start = 0, wlen = 0;
        reference::word_span(text, k, start, wlen);
        if (fold && wlen == 0) continue;
        body += token + " " + std::to_string(k) + " " +
                std::to_string(in(b, static_cast<std::int32_t>(wlen))) + "\n";
        break;
      }
      case op::insert: {
        const std::int32_t k = in(a, len + 1);
        body += token + " " + std::to_string(k) + " " + c + "\n";
        text.insert(tools::internal::index_before(k, len), 1, c == '_' ? ' ' : c);
        break;
      }
      case op::locate:
      case op::erase: {
        if (fold && len == 0) continue;
        const std::int32_t k = in(a, len);
        body += token + " " + std::to_string(k) + "\n";
        const std::size_t at = tools::internal::index_before(k, len);
        if (kind == op::erase && at < text.size()) text.erase(at, 1);
        break;
      }
    }
    ++q;
  }
  return std::to_string(words.size()) + " " + std::to_string(q) + "\n" + first + "\n" + body;
}

rc::Gen<std::vector<std::string>> gen_words() {
  return rc::gen::container<std::vector<std::string>>(
      rc::gen::nonEmpty(rc::gen::container<std::string>(rc::gen::elementOf(std::string("ab_")))));
}

rc::Gen<std::vector<raw>> gen_commands(rc::Gen<std::int32_t> number) {
  return rc::gen::container<std::vector<raw>>(
      rc::gen::tuple(rc::gen::inRange(0, static_cast<int>(textpos::commands)), number, number,
                     rc::gen::elementOf(std::string("ab_"))));
}

RC_GTEST_PROP(Programs, FastAndSlowWriteTheSameBytesOnWellFormedInput, ()) {
  const auto words = *gen_words();
  const auto cmds = *gen_commands(rc::gen::inRange(0, 1000));
  const std::string input = render(words, cmds, true);
  RC_ASSERT(tools::textpos_valid(input) == "");
  const tools::run_result fast = run(textpos::run_fast, input),
                          slow = run(textpos::run_slow, input);
  RC_ASSERT(fast.out == slow.out);
}

RC_GTEST_PROP(Programs, FastAndSlowDifferOnlyForLocateBeforeTheText, ()) {
  const auto words = *gen_words();
  const auto cmds = *gen_commands(rc::gen::weightedOneOf<std::int32_t>(
      {{8, rc::gen::inRange(-3, 14)}, {1, rc::gen::element(int_min, int_max)}}));
  const std::string input = render(words, cmds, false);
  const tools::run_result fast = run(textpos::run_fast, input),
                          slow = run(textpos::run_slow, input);
  RC_ASSERT(tools::textpos_agree(input, fast, slow) == "");
}

RC_GTEST_PROP(Generator, WellFormedModeSatisfiesTheValidator, (std::uint64_t seed)) {
  tools::rng r(seed);
  tools::gen_options o;
  o.size = *rc::gen::inRange(0, 80);
  o.mode = "well-formed";
  const std::string input = tools::generate(tools::textpos_gen, r, o);
  RC_ASSERT(tools::textpos_valid(input) == "");
}

TEST(Judge, AllowsOnlyTheLocateBeforeTheTextDifference) {
  struct row {
    const char* input;
    const char *fast, *slow;
    bool agree;
  };
  const row rows[] = {
      {"2 2 ab cd ?1 0 ?1 -4", "1 0\n1 -4\n", "1 1\n1 1\n", true},
      {"2 1 ab cd ?1 0", "1 1\n", "1 1\n", false},
      {"2 1 ab cd ?1 5", "2 3\n", "2 2\n", false},
      {"2 1 ab cd ?2 1 0", "1\n", "0\n", false},
      {"2 1 ab cd ?2 1 1", "1\n", "1\n1\n", false},
      {"2 2 ab cd ?2 1 1", "1\n1\n", "1\n", false},
      {"2 3 ab cd ?1 0 ?1", "1 0\n", "1 1\n", true},
  };
  for (const row& r : rows) {
    const std::string why = tools::textpos_agree(r.input, {0, r.fast, ""}, {0, r.slow, ""});
    EXPECT_EQ(why.empty(), r.agree) << r.input << ": " << why;
  }
  EXPECT_NE(tools::textpos_agree("0 0", {0, "", ""}, {1, "", ""}), "");
}

}  // namespace
