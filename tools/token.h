// A token as every message of the tools and the validators shows it, the
// one rule for them all: its first 20 bytes, each one that is not printable
// as '?', and "..." when more follow; quoted by `shown`. Constant in the
// token's length, so a reader may keep only its first shown_bytes + 1 bytes.
// Status: tests/judge_test.cpp, contest-draw.cases (textpos-*), limits.cases.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tools::internal {

inline constexpr std::size_t shown_bytes = 20;

inline std::string printable(std::string_view t) {
  std::string s;
  for (const char c : t.substr(0, shown_bytes)) s += c > ' ' && c < 127 ? c : '?';
  if (t.size() > shown_bytes) s += "...";
  return s;
}

inline std::string shown(std::string_view t) {
  std::string s(1, '\'');
  s += printable(t);
  s += '\'';
  return s;
}

}  // namespace tools::internal
