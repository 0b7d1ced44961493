// A plausible fault the data must catch: "?1" takes a space for the start of
// the next word (reported as its position 0) unless a letter is right before
// it. A space that ends a word of letters is counted in that word, as the
// first sample shows, but one at the start of the text or after another
// space, which ends an empty word, is counted in the next. Its trap: the
// secret case 06-all-spaces.
// Otherwise a treap with implicit keys over blocks of fewer than cap = 1024
// characters (a block that fills splits in two, one that empties leaves the
// tree), each node counting its subtree's characters and spaces, walked from
// the top without recursion: expected O(log L + cap) a command for L
// characters.
#include <array>
#include <bit>
#include <cassert>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

constexpr std::uint32_t cap = 1024;

// A block: its own characters and spaces (len, own) and its subtree's.
struct node {
  std::uint32_t l = 0, r = 0, size = 0, spaces = 0, len = 0, own = 0;
};

// Node 0 is the empty tree. A node's priority is a hash of its number, so
// that the tree keeps none. chars[t] holds block t, 1 for a space; a node
// that leaves the tree waits in `spare`; `path` is the walks' scratch. Nodes
// are made only for the text's first blocks and the splits, at most one a
// cap / 2 inserts.
struct text {
  std::vector<node> at;
  std::vector<std::array<std::uint8_t, cap>> chars;
  std::vector<std::uint32_t> spare, path;
  std::uint32_t root = 0;
};

std::uint32_t priority(std::uint32_t t) {
  t *= 0x9e3779b1u;
  t ^= t >> 16;
  t *= 0x85ebca6bu;
  t ^= t >> 13;
  return t;
}

void recalc(text& s, std::uint32_t t) {
  node& v = s.at[t];
  v.size = s.at[v.l].size + v.len + s.at[v.r].size;
  v.spaces = s.at[v.l].spaces + v.own + s.at[v.r].spaces;
}

// An empty block outside the tree.
std::uint32_t add(text& s) {
  if (!s.spare.empty()) {
    const std::uint32_t t = s.spare.back();
    s.spare.pop_back();
    s.at[t] = node{};
    return t;
  }
  s.at.emplace_back();
  s.chars.emplace_back();
  return static_cast<std::uint32_t>(s.at.size() - 1);
}

// The tree of the text `flags` in half-full blocks, each node's priority
// above its children's: the right spine on a stack, each node fixed once it
// leaves it.
void build(text& s, const std::vector<std::uint8_t>& flags) {
  for (std::size_t from = 0; from < flags.size(); from += cap / 2) {
    const std::uint32_t t = add(s);
    node& v = s.at[t];
    v.len = static_cast<std::uint32_t>(std::min<std::size_t>(cap / 2, flags.size() - from));
    for (std::uint32_t i = 0; i < v.len; ++i) v.own += s.chars[t][i] = flags[from + i];
    std::uint32_t last = 0;
    while (!s.path.empty() && priority(s.path.back()) < priority(t)) {
      last = s.path.back();
      recalc(s, last);
      s.path.pop_back();
    }
    s.at[t].l = last;
    if (!s.path.empty()) s.at[s.path.back()].r = t;
    s.path.push_back(t);
  }
  s.root = s.path.empty() ? 0 : s.path.front();
  for (; !s.path.empty(); s.path.pop_back()) recalc(s, s.path.back());
}

// Hangs the blocks of tree t that lie in its first k characters at *a and
// the rest at *b; k falls between two blocks.
void split(text& s, std::uint32_t t, std::uint32_t k, std::uint32_t* a, std::uint32_t* b) {
  s.path.clear();
  while (t != 0) {
    s.path.push_back(t);
    node& v = s.at[t];
    if (s.at[v.l].size + v.len <= k) {
      k -= s.at[v.l].size + v.len;
      *a = t;
      a = &v.r;
      t = v.r;
    } else {
      *b = t;
      b = &v.l;
      t = v.l;
    }
  }
  *a = *b = 0;
  for (auto i = s.path.size(); i-- > 0;) recalc(s, s.path[i]);
}

// Tree a, then tree b.
std::uint32_t merge(text& s, std::uint32_t a, std::uint32_t b) {
  std::uint32_t root = 0, *link = &root;
  s.path.clear();
  while (a != 0 && b != 0) {
    if (priority(a) > priority(b)) {
      *link = a;
      s.path.push_back(a);
      link = &s.at[a].r;
      a = s.at[a].r;
    } else {
      *link = b;
      s.path.push_back(b);
      link = &s.at[b].l;
      b = s.at[b].l;
    }
  }
  *link = a != 0 ? a : b;
  for (auto i = s.path.size(); i-- > 0;) recalc(s, s.path[i]);
  return root;
}

// Where character k is: its block, its offset there, and the characters and
// spaces before the block.
struct place {
  std::uint32_t t = 0, off = 0, before = 0, spaces = 0;
};

place find(const text& s, std::uint32_t k) {
  place p{s.root};
  for (;;) {
    const node& v = s.at[p.t];
    const node& left = s.at[v.l];
    if (k <= left.size) {
      p.t = v.l;
      continue;
    }
    k -= left.size;
    p.before += left.size;
    p.spaces += left.spaces;
    if (k <= v.len) {
      p.off = k - 1;
      return p;
    }
    k -= v.len;
    p.before += v.len;
    p.spaces += v.own;
    p.t = v.r;
  }
}

// Down to the block the new character goes into, counting it on the way; a
// block it fills is cut out of the tree, halved, and put back as two.
void insert(text& s, std::uint32_t k, std::uint8_t space) {
  if (s.root == 0) s.root = add(s);
  std::uint32_t t = s.root, before = k - 1;
  for (;;) {
    node& v = s.at[t];
    ++v.size;
    v.spaces += space;
    const std::uint32_t left = s.at[v.l].size;
    if (before < left) {
      t = v.l;
      continue;
    }
    before -= left;
    if (before <= v.len) break;
    before -= v.len;
    t = v.r;
  }
  node& v = s.at[t];
  std::uint8_t* c = s.chars[t].data();
  std::memmove(c + before + 1, c + before, v.len - before);
  c[before] = space;
  ++v.len;
  v.own += space;
  if (v.len < cap) return;
  const std::uint32_t start = k - 1 - before;
  std::uint32_t a = 0, rest = 0, b = 0, mid = 0;
  split(s, s.root, start, &a, &rest);
  split(s, rest, cap, &mid, &b);
  assert(mid == t && s.at[t].l == 0 && s.at[t].r == 0);
  const std::uint32_t z = add(s);
  node &u = s.at[t], &w = s.at[z];
  std::memcpy(s.chars[z].data(), s.chars[t].data() + cap / 2, cap / 2);
  u.len = w.len = cap / 2;
  for (std::uint32_t i = 0; i < cap / 2; ++i) w.own += s.chars[z][i];
  u.own -= w.own;
  recalc(s, t);
  recalc(s, z);
  s.root = merge(s, merge(s, merge(s, a, mid), z), b);
}

// Down to the character's block, uncounting it on the way; a block it
// empties leaves the tree.
void erase(text& s, std::uint32_t k) {
  const place p = find(s, k);
  const std::uint8_t space = s.chars[p.t][p.off];
  std::uint32_t *link = &s.root, t = s.root;
  for (;;) {
    node& v = s.at[t];
    --v.size;
    v.spaces -= space;
    const std::uint32_t left = s.at[v.l].size;
    if (k <= left) {
      link = &v.l;
    } else if (k - left <= v.len) {
      break;
    } else {
      k -= left + v.len;
      link = &v.r;
    }
    t = *link;
  }
  node& v = s.at[t];
  std::uint8_t* c = s.chars[t].data();
  std::memmove(c + p.off, c + p.off + 1, v.len - p.off - 1);
  --v.len;
  v.own -= space;
  if (v.len > 0) return;
  *link = merge(s, v.l, v.r);
  s.spare.push_back(t);
}

// The position of the j-th space, j >= 1.
std::uint32_t where(const text& s, std::uint32_t j) {
  std::uint32_t t = s.root, at = 0;
  for (;;) {
    const node& v = s.at[t];
    const node& left = s.at[v.l];
    if (j <= left.spaces) {
      t = v.l;
      continue;
    }
    j -= left.spaces;
    at += left.size;
    if (j <= v.own) {
      // Eight flags a word: its bits set are its spaces.
      const std::uint8_t* c = s.chars[t].data();
      std::uint32_t i = 0;
      for (std::uint64_t word; i + 8 <= v.len; i += 8) {
        std::memcpy(&word, c + i, 8);
        const auto here = static_cast<std::uint32_t>(std::popcount(word));
        if (j <= here) break;
        j -= here;
      }
      for (;; ++i)
        if (c[i] != 0 && --j == 0) return at + i + 1;
    }
    j -= v.own;
    at += v.len;
    t = v.r;
  }
}

// The commands as the statement lists them, a token each but the delete's;
// one the project's table adds is missing here, and its conformance test,
// which runs this program on each command, says so.
enum class op { locate, find, insert, erase };
constexpr std::string_view tokens[] = {"?1", "?2", "+", "-"};

op command(std::string_view token) {
  for (std::size_t i = 0; i + 1 < std::size(tokens); ++i) {
    if (token == tokens[i]) return static_cast<op>(i);
  }
  return op::erase;  // any other token
}

int main() {
  // Read whole and cut into tokens by hand: std::cin's reading took a fifth
  // of the run.
  std::string in;
  static char block[1 << 16];  // off the stack
  for (std::size_t got; (got = std::fread(block, 1, sizeof block, stdin)) > 0;)
    in.append(block, got);
  std::size_t from = 0;
  auto token = [&] {
    while (from < in.size() && std::isspace(static_cast<unsigned char>(in[from]))) ++from;
    const std::size_t start = from;
    while (from < in.size() && !std::isspace(static_cast<unsigned char>(in[from]))) ++from;
    return std::string_view(in).substr(start, from - start);
  };
  auto number = [&] {
    std::uint32_t v = 0;
    for (char d : token()) v = 10 * v + static_cast<std::uint32_t>(d - '0');
    return v;
  };
  const std::uint32_t n = number(), q = number();
  std::vector<std::uint8_t> flags;
  for (std::uint32_t i = 0; i < n; ++i) {
    if (i > 0) flags.push_back(1);
    flags.insert(flags.end(), token().size(), 0);
  }
  text s;
  const std::size_t most = (flags.size() + q) / (cap / 2) + 3;
  s.at.reserve(most);
  s.chars.reserve(most);
  s.at.emplace_back();  // the empty tree
  s.chars.emplace_back();
  build(s, flags);
  std::string out;
  char digits[16];
  auto write = [&](std::uint32_t v, char end) {
    out.append(digits,
               static_cast<std::size_t>(std::to_chars(digits, digits + 15, v).ptr - digits));
    out += end;
  };
  for (std::uint32_t i = 0; i < q; ++i) {
    switch (command(token())) {
      case op::locate: {
        const std::uint32_t k = number();
        const place p = find(s, k);
        std::uint32_t c = p.spaces;
        for (std::uint32_t j = 0; j < p.off; ++j) c += s.chars[p.t][j];
        if (s.chars[p.t][p.off] != 0) {
          // The fault: a space with no letter right before it starts a word.
          bool letter = false;
          if (p.off > 0) {
            letter = s.chars[p.t][p.off - 1] == 0;
          } else if (k > 1) {
            const place b = find(s, k - 1);
            letter = s.chars[b.t][b.off] == 0;
          }
          c += letter ? 0 : 1;
        }
        write(c + 1, ' ');
        write(k - (c > 0 ? where(s, c) : 0), '\n');
        break;
      }
      case op::find: {
        const std::uint32_t w = number(), x = number();
        write((w > 1 ? where(s, w - 1) : 0) + x, '\n');
        break;
      }
      case op::insert: {
        const std::uint32_t k = number();
        insert(s, k, token() == "_" ? 1 : 0);
        break;
      }
      case op::erase:
        erase(s, number());
        break;
    }
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
}
