// The plain model of a text's words that the generator's text tree is held
// to: where word w (1-based) starts and how long it is, false when the text
// has fewer than w words. O(length).
// Status: the model itself; tests/textpos_text_test.cpp holds the tree to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace reference {

inline bool word_span(const std::string& text, std::int64_t w, std::size_t& start,
                      std::size_t& length) {
  if (w < 1) return false;
  std::size_t i = 0;
  for (std::int64_t seen = 1; seen < w; ++seen) {
    const std::size_t space = text.find(' ', i);
    if (space == std::string::npos) return false;
    i = space + 1;
  }
  const std::size_t end = text.find(' ', i);
  start = i;
  length = (end == std::string::npos ? text.size() : end) - i;
  return true;
}

}  // namespace reference
