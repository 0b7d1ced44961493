// nearest-literal: the sweep exactly as first formulated (declared in
// tests/reference/nearest_literal.h). One node per point from the free store;
// every sweep step splits the tree at the point's y, reads the two candidates
// at the roots and merges back; insert is a split and two merges. Standard
// streams synchronised, formatted extraction and insertion. The mirrored x
// is taken in 64 bits, so any 32-bit input is exact.
#include <algorithm>
#include <cstdint>
#include <iostream>
#include <random>
#include <utility>
#include <vector>

#include "common/priority.h"
#include "nearest/points.h"
#include "tests/reference/nearest_literal.h"

namespace reference {
namespace {

using nearest::pll;
using nearest::point;

std::mt19937 engine = common::mt_rand;

struct node {
  std::int32_t key, prio;
  node *lchild, *rchild;
  pll own_up, own_down, up, down;
};

pll _up(const node* t) { return t ? t->up : INF; }
pll _down(const node* t) { return t ? t->down : INF; }

node* recalc(node* t) {
  if (!t) return t;
  t->up = std::max(t->own_up, std::max(_up(t->lchild), _up(t->rchild)));
  t->down = std::max(t->own_down, std::max(_down(t->lchild), _down(t->rchild)));
  return t;
}

std::pair<node*, node*> split(node* t, std::int32_t k) {
  if (!t) return {nullptr, nullptr};
  if (t->key < k) {
    const auto [a, b] = split(t->rchild, k);
    t->rchild = a;
    recalc(t);
    return {t, b};
  }
  const auto [a, b] = split(t->lchild, k);
  t->lchild = b;
  recalc(t);
  return {a, t};
}

node* merge(node* a, node* b) {
  if (!a) return b;
  if (!b) return a;
  if (a->prio > b->prio) {
    a->rchild = merge(a->rchild, b);
    return recalc(a);
  }
  b->lchild = merge(a, b->lchild);
  return recalc(b);
}

void insert(node*& t, node* n) {
  const auto [l, r] = split(t, n->key);
  t = merge(merge(l, n), r);
}

// Recursion along every path, so as deep as the tree.
void release(node* t) {
  if (!t) return;
  release(t->lchild);
  release(t->rchild);
  delete t;
}

// The tree's nodes are released when the pass ends.
void sweep(const std::vector<point>& a, std::vector<pll>& best, bool mirrored) {
  node* tree = nullptr;
  for (const point& p : a) {
    const std::int64_t x = mirrored ? 1000000000 - std::int64_t{p.x} : p.x;
    const auto [l, r] = split(tree, p.y);
    pll& b = best[static_cast<std::size_t>(p.id)];
    if (l) {
      const std::int64_t d = x + p.y - _down(l).first;
      if (d < b.first) b = {d, _down(l).second};
    }
    if (r) {
      const std::int64_t d = x - p.y - _up(r).first;
      if (d < b.first) b = {d, _up(r).second};
    }
    tree = merge(l, r);
    const pll up{x - p.y, p.id}, down{x + p.y, p.id};
    insert(tree, new node{p.y, common::randint(engine), nullptr, nullptr, up, down, up, down});
  }
  release(tree);
}

}  // namespace

std::vector<point> literal_points(std::istream& in) {
  std::int32_t n = 0;
  in >> n;
  std::vector<point> a(static_cast<std::size_t>(std::max(n, 0)), point{0, 0, 0});
  for (std::size_t k = 0; k < a.size(); ++k) {
    a[k].id = static_cast<std::int32_t>(k);
    in >> a[k].x >> a[k].y;
  }
  return a;
}

int nearest_literal(std::istream& in, std::ostream& out, std::ostream&) {
  std::vector<point> a = literal_points(in);
  std::sort(a.begin(), a.end(), point_less);
  std::vector<pll> best(a.size(), nearest::unmatched);
  sweep(a, best, false);
  std::reverse(a.begin(), a.end());
  sweep(a, best, true);
  // Written here, not by nearest/points.h's printer: the programs share that
  // one, and a fault in it has to show against this.
  for (const pll& b : best) out << b.second + 1 << ' ';
  out << '\n';
  return 0;
}

}  // namespace reference

#ifndef NO_MAIN
int main() { return reference::nearest_literal(std::cin, std::cout, std::cerr); }
#endif
