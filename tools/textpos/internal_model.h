// The text model of textpos's validator: the text in blocks of about
// sqrt(length) characters, with the insertions, deletions and lookups the
// commands make, each O(sqrt(length)). Only tools/textpos/valid.h uses it.
// Status: tests/judge_test.cpp (the validator's verdicts on long edit runs).
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tools::internal {

// The text in blocks; a block that grows past twice the step is split, so
// every block stays short whatever the edits do.
struct model {
  std::vector<std::string> text;
  std::vector<std::int64_t> spaces;  // of each block
  std::int64_t length = 0, all_spaces = 0;
  std::size_t step = 64;
};

inline model make_model(std::string_view text, std::int64_t most) {
  model m;
  while (static_cast<std::int64_t>(m.step * m.step) < most) m.step *= 2;
  for (std::size_t i = 0; i == 0 || i < text.size(); i += m.step) {
    m.text.emplace_back(text.substr(i, m.step));
    m.spaces.push_back(std::count(m.text.back().begin(), m.text.back().end(), ' '));
  }
  m.length = static_cast<std::int64_t>(text.size());
  m.all_spaces = std::count(text.begin(), text.end(), ' ');
  return m;
}

// The block holding index i (0 <= i < length), or the last block for the
// length itself, and the offset in it; `before` gets the spaces of the
// blocks in front.
inline std::size_t find(const model& m, std::int64_t i, std::size_t& offset, std::int64_t& before) {
  std::size_t b = 0;
  before = 0;
  auto rest = static_cast<std::size_t>(i);
  while (b + 1 < m.text.size() && rest >= m.text[b].size()) {
    rest -= m.text[b].size();
    before += m.spaces[b++];
  }
  offset = rest;
  return b;
}

inline void insert(model& m, std::int64_t i, char c) {
  std::size_t off = 0;
  std::int64_t before = 0;
  const std::size_t b = find(m, i, off, before);
  m.text[b].insert(off, 1, c);
  const std::int64_t space = c == ' ' ? 1 : 0;
  m.spaces[b] += space;
  m.all_spaces += space;
  ++m.length;
  if (m.text[b].size() > 2 * m.step) {
    std::string back = m.text[b].substr(m.step);
    m.text[b].resize(m.step);
    const std::int64_t moved = std::count(back.begin(), back.end(), ' ');
    m.spaces[b] -= moved;
    m.text.insert(m.text.begin() + static_cast<std::ptrdiff_t>(b) + 1, std::move(back));
    m.spaces.insert(m.spaces.begin() + static_cast<std::ptrdiff_t>(b) + 1, moved);
  }
}

inline void erase(model& m, std::int64_t i) {
  std::size_t off = 0;
  std::int64_t before = 0;
  const std::size_t b = find(m, i, off, before);
  const std::int64_t space = m.text[b][off] == ' ' ? 1 : 0;
  m.text[b].erase(off, 1);
  m.spaces[b] -= space;
  m.all_spaces -= space;
  --m.length;
}

// The character at index i and the spaces in front of it.
inline char at(const model& m, std::int64_t i, std::int64_t& spaces_before) {
  std::size_t off = 0;
  const std::size_t b = find(m, i, off, spaces_before);
  const std::string& t = m.text[b];
  spaces_before += std::count(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(off), ' ');
  return t[off];
}

// The index of the k-th space (1 <= k <= all_spaces).
inline std::int64_t kth_space(const model& m, std::int64_t k) {
  assert(1 <= k && k <= m.all_spaces);
  std::int64_t index = 0;
  std::size_t b = 0;
  for (; m.spaces[b] < k; ++b) {
    k -= m.spaces[b];
    index += static_cast<std::int64_t>(m.text[b].size());
  }
  for (std::size_t j = 0;; ++j) {
    if (m.text[b][j] == ' ' && --k == 0) return index + static_cast<std::int64_t>(j);
  }
}

}  // namespace tools::internal
