// textpos-literal: the tree-backed editor as first formulated (declared in
// tests/reference/textpos_literal.h). Every node is its own allocation, held
// until the run ends, a deleted one too (so that its memory is the
// formulation's, as a benchmark peer), and only then released for the leak
// checker; every command, "?1" included, is recursive splits and merges, each
// value read by formatted extraction: expected O(log n) a command. Reading
// stops at the first value that cannot be extracted, as the programs do.
#include <cstdint>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "common/priority.h"
#include "tests/reference/textpos_literal.h"
#include "textpos/commands.h"

namespace reference {
namespace {

struct node {
  node *lchild = nullptr, *rchild = nullptr;
  std::int32_t size = 1, prio = 0, spaces = 0, last_space = -1;
  char chr = 0;
};

node* create(char c) {
  node* t = new node;
  t->prio = common::randint(common::mt_rand);
  t->chr = c;
  t->spaces = c == ' ' ? 1 : 0;
  t->last_space = c == ' ' ? 0 : -1;
  return t;
}

std::int32_t size(node* t) { return t ? t->size : 0; }
std::int32_t spaces(node* t) { return t ? t->spaces : 0; }

node* recalc(node* t) {
  if (!t) return t;
  t->size = size(t->lchild) + 1 + size(t->rchild);
  t->spaces = spaces(t->lchild) + (t->chr == ' ' ? 1 : 0) + spaces(t->rchild);
  t->last_space = t->lchild ? t->lchild->last_space : -1;
  if (t->chr == ' ') t->last_space = size(t->lchild);
  if (t->rchild && t->rchild->last_space >= 0) {
    t->last_space = size(t->lchild) + 1 + t->rchild->last_space;
  }
  return t;
}

std::pair<node*, node*> split(node* t, std::int32_t k) {
  if (!t) return {nullptr, nullptr};
  const std::int32_t c = size(t->lchild);
  if (k > c) {
    const auto [a, b] = split(t->rchild, k - c - 1);
    t->rchild = a;
    return {recalc(t), b};
  }
  const auto [a, b] = split(t->lchild, k);
  t->lchild = b;
  return {a, recalc(t)};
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

// The split point in front of position k, kept from leaving 32 bits.
std::int32_t before(std::int32_t k) { return k > 0 ? k - 1 : 0; }

std::int32_t search_space(node* t, std::int32_t k) {
  if (k <= 0) return -1;
  if (!t) return 0;
  const std::int32_t c = spaces(t->lchild);
  if (k <= c) return search_space(t->lchild, k);
  const std::int32_t here = t->chr == ' ' ? 1 : 0;
  if (k == c + here) return size(t->lchild);
  return size(t->lchild) + 1 + search_space(t->rchild, k - c - here);
}

// Recursion along every path, so as deep as the tree.
void release(node* t) {
  if (!t) return;
  release(t->lchild);
  release(t->rchild);
  delete t;
}

// The command a token names, spelled here as first formulated rather than
// taken from the programs' table, which this formulation checks.
textpos::op command(const std::string& token) {
  if (token == "?1") return textpos::op::locate;
  if (token == "?2") return textpos::op::find;
  if (token == "+") return textpos::op::insert;
  return textpos::op::erase;  // any other token
}

// Carries out one command on root; false when a value it takes cannot be
// extracted.
bool carry_out(textpos::op kind, std::istream& in, std::ostream& out, node*& root,
               std::vector<node*>& dropped) {
  std::int32_t k = 0, x = 0;
  char c = 0;
  switch (kind) {
    case textpos::op::locate: {
      if (!(in >> k)) return false;
      const auto [l, r] = split(root, before(k));
      const std::int64_t a = l ? 1 + l->spaces : 1, s = l ? l->last_space : -1;
      out << a << ' ' << std::int64_t{k} - 1 - s << '\n';
      root = merge(l, r);
      break;
    }
    case textpos::op::find:
      if (!(in >> k >> x)) return false;
      out << std::int64_t{search_space(root, before(k))} + x + 1 << '\n';
      break;
    case textpos::op::insert: {
      if (!(in >> k >> c)) return false;
      if (c == '_') c = ' ';
      const auto [l, r] = split(root, before(k));
      root = merge(merge(l, create(c)), r);
      break;
    }
    case textpos::op::erase: {
      if (!(in >> k)) return false;
      const auto [l, r] = split(root, before(k));
      const auto [m, rest] = split(r, 1);
      if (m) dropped.push_back(m);
      root = merge(l, rest);
      break;
    }
  }
  return true;
}

}  // namespace

int textpos_literal(std::istream& in, std::ostream& out, std::ostream&) {
  std::int32_t n = 0, q = 0;
  if (!(in >> n >> q)) return 0;
  node* root = nullptr;
  std::vector<node*> dropped;  // the deleted characters, kept to the end
  std::string word, cmd;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (!(in >> word)) {
      release(root);
      return 0;
    }
    for (char c : word) root = merge(root, create(c));
    if (i < n) root = merge(root, create(' '));
  }
  for (std::int32_t i = 0; i < q && in >> cmd; ++i) {
    if (!carry_out(command(cmd), in, out, root, dropped)) break;
  }
  release(root);
  for (node* t : dropped) release(t);
  return 0;
}

}  // namespace reference

#ifndef NO_MAIN
int main() {
  std::ios::sync_with_stdio(false);
  std::cin.tie(nullptr);
  return reference::textpos_literal(std::cin, std::cout, std::cerr);
}
#endif
