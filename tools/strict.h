// A reader of inputs in the exact shape a judge gives: the numbers and words of
// a line separated by single spaces, every line ended by '\n' (the last one too),
// and no other bytes. Each read checks one item and keeps one line naming the
// first that is not as expected, made only then, with its line number and at most
// a bounded head of a token (tools/token.h). Linear. Status: tests/judge_test.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "tools/token.h"

namespace tools {

struct strict {
  std::string_view in;
  std::size_t at = 0;
  std::size_t line = 1;
  std::string why;  // the first violation; empty while there is none
};

inline strict reader(std::string_view in) { return strict{in, 0, 1, {}}; }

// What is at the reader's place, for a message: a printable byte in quotes,
// the whitespace bytes and NUL by their names, any other by its code, or the
// end.
inline std::string found(const strict& s) {
  if (s.at == s.in.size()) return "the end of the input";
  const auto c = static_cast<unsigned char>(s.in[s.at]);
  switch (c) {
    case ' ':
      return "a space";
    case '\n':
      return "a line feed";
    case '\r':
      return "a carriage return";
    case '\t':
      return "a tab";
    case '\v':
      return "a vertical tab";
    case '\f':
      return "a form feed";
    case '\0':
      return "a NUL byte";
    default:
      break;
  }
  if (c > ' ' && c < 127) return std::string("'") + static_cast<char>(c) + "'";
  return "byte " + std::to_string(c);
}

namespace internal {

inline bool digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace internal

// Records the first violation only; always false, for `return fail(...)`.
inline bool fail(strict& s, const std::string& what) {
  if (s.why.empty()) s.why = "line " + std::to_string(s.line) + ": " + what;
  return false;
}

// One expected byte: ' ' between the items of a line, '\n' at its end.
inline bool byte(strict& s, char c) {
  if (!s.why.empty()) return false;
  if (s.at == s.in.size() || s.in[s.at] != c) {
    return fail(s, std::string(c == '\n' ? "expected a line feed" : "expected a single space") +
                       ", found " + found(s));
  }
  ++s.at;
  if (c == '\n') ++s.line;
  return true;
}
inline bool space(strict& s) { return byte(s, ' '); }
inline bool newline(strict& s) { return byte(s, '\n'); }

// An item's name for a message: a string, or what a function makes one of,
// called only when there is a message to make.
template <class label>
std::string named(const label& name) {
  if constexpr (std::is_invocable_v<const label&>) {
    return name();
  } else {
    return std::string(name);
  }
}

// A decimal integer named `name` within [lo, hi]: a minus sign only for a
// negative value, no leading zeros, no plus sign.
template <class label>
bool integer(strict& s, const label& name, std::int64_t lo, std::int64_t hi, std::int64_t& v) {
  if (!s.why.empty()) return false;
  const std::size_t from = s.at;
  const bool negative = s.at < s.in.size() && s.in[s.at] == '-';
  if (negative) ++s.at;
  if (s.at == s.in.size() || !internal::digit(s.in[s.at])) {
    return fail(s, "expected " + named(name) + ", found " + found(s));
  }
  std::size_t digits = 0;
  std::uint64_t magnitude = 0;
  for (; s.at < s.in.size() && internal::digit(s.in[s.at]); ++s.at, ++digits) {
    // 19 digits always fit; more are out of any range asked for here.
    if (digits < 19) magnitude = magnitude * 10 + static_cast<std::uint64_t>(s.in[s.at] - '0');
  }
  // A number of any length is named by its head alone (tools/token.h).
  const std::string_view text = s.in.substr(from, s.at - from);
  if (digits > 1 && s.in[s.at - digits] == '0') {
    return fail(s, named(name) + " " + internal::printable(text) + " has a leading zero");
  }
  if (negative && magnitude == 0) return fail(s, named(name) + " is written -0");
  const bool fits = digits < 19 && (negative ? magnitude <= std::uint64_t{1} << 62
                                             : magnitude < std::uint64_t{1} << 62);
  if (fits)
    v = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  if (!fits || v < lo || v > hi) {
    return fail(s, named(name) + " " + internal::printable(text) + " is outside " +
                       std::to_string(lo) + ".." + std::to_string(hi));
  }
  return true;
}

// One or more lowercase letters, at most `most` of them, named `name`; with
// `underscore`, '_' counts as a letter.
template <class label>
bool letters(strict& s, const label& name, std::size_t most, bool underscore,
             std::string_view& word) {
  if (!s.why.empty()) return false;
  const std::size_t from = s.at;
  auto letter = [&](char c) { return (c >= 'a' && c <= 'z') || (underscore && c == '_'); };
  while (s.at < s.in.size() && letter(s.in[s.at])) ++s.at;
  if (s.at == from) {
    return fail(s, "expected " + named(name) +
                       (underscore ? " (lowercase letters and '_')" : " (lowercase letters)") +
                       ", found " + found(s));
  }
  if (s.at - from > most) {
    return fail(s, named(name) + " has " + std::to_string(s.at - from) + " letters, more than " +
                       std::to_string(most));
  }
  word = s.in.substr(from, s.at - from);
  return true;
}

// The input ends here.
inline bool end(strict& s) {
  if (!s.why.empty()) return false;
  if (s.at != s.in.size()) return fail(s, "expected the end of the input, found " + found(s));
  return true;
}

}  // namespace tools
