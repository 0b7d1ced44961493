// The output validator's judgement of a nearest answer: n numbers separated
// by any whitespace, each naming another point at the smallest distance from
// its point (0 only when n = 1). The smallest distances come from the judge's
// answer, so the judgement is linear in the input; all three are read as
// streams, so memory is linear in n whatever the output's length. A
// contestant's point nearer than the judge's is the judge's fault, reported apart.
// Status: the table of verdicts in tests/judge_test.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace judge {

struct verdict {
  bool accepted = false;
  bool judge_fault = false;  // the judge's answer is not a smallest distance
  std::string why;           // for a rejection or a judge fault
};

namespace internal {

inline bool white(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Bytes of a token kept: enough to tell a number and to show the token.
inline constexpr std::size_t kept = 21;

// The next whitespace-separated token of `in` into `t`, its first `kept`
// bytes only; empty at the end.
inline void token(std::streambuf& in, std::string& t) {
  using traits = std::char_traits<char>;
  t.clear();
  auto c = in.sgetc();
  while (c != traits::eof() && white(traits::to_char_type(c))) c = in.snextc();
  for (; c != traits::eof() && !white(traits::to_char_type(c)); c = in.snextc()) {
    if (t.size() < kept) t += traits::to_char_type(c);
  }
}

// A point number 0..n written in plain decimal, or -1 when it is not one.
inline std::int64_t number(std::string_view t, std::int64_t n) {
  if (t.empty() || t.size() > 10 || (t.size() > 1 && t[0] == '0')) return -1;
  std::int64_t v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return v <= n ? v : -1;
}

// An integer token of the validated input; the input validator has checked
// its form.
inline std::int64_t integer(std::string_view t) {
  std::int64_t v = 0;
  const bool negative = !t.empty() && t[0] == '-';
  for (std::size_t i = negative ? 1 : 0; i < t.size(); ++i) v = v * 10 + (t[i] - '0');
  return negative ? -v : v;
}

inline std::string show(std::string_view t) {
  static_assert(kept > 20, "a token of more than 20 bytes is shown cut");
  std::string s;
  for (char c : t.substr(0, 20)) {
    s += c > ' ' && c < 127 ? c : '?';
  }
  return "'" + s + (t.size() > 20 ? "...'" : "'");
}

}  // namespace internal

inline verdict judge_nearest(std::istream& input, std::istream& answer, std::istream& output) {
  using namespace internal;
  std::streambuf &in = *input.rdbuf(), &judge = *answer.rdbuf(), &team = *output.rdbuf();
  std::string t;
  token(in, t);
  const std::int64_t n = integer(t);
  const auto size = static_cast<std::size_t>(n < 0 ? 0 : n);
  std::vector<std::int64_t> x(size), y(size);
  for (std::size_t i = 0; i < size; ++i) {
    token(in, t);
    x[i] = integer(t);
    token(in, t);
    y[i] = integer(t);
  }
  auto distance = [&](std::size_t i, std::size_t j) {
    const std::int64_t dx = x[i] - x[j], dy = y[i] - y[j];
    return (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy);
  };

  verdict v;
  for (std::size_t i = 0; i < size; ++i) {
    const std::string which = "point " + std::to_string(i + 1);
    token(judge, t);
    const std::int64_t best = number(t, n);
    token(team, t);
    if (t.empty()) {
      v.why = "the output ends before the number for " + which;
      return v;
    }
    if (n == 1) {
      if (t != "0") {
        v.why = which + " has no other point, so the answer is 0, not " + show(t);
        return v;
      }
      continue;
    }
    const std::int64_t m = number(t, n);
    if (m < 0) {
      v.why = which + ": " + show(t) + " is not a point number from 1 to " + std::to_string(n);
      return v;
    }
    if (m == 0) {
      v.why = which + ": 0 names no point, and there are other points";
      return v;
    }
    if (best < 1 || static_cast<std::size_t>(best) == i + 1) {
      v.judge_fault = true;
      v.why = "the judge's answer names no other point for " + which;
      return v;
    }
    const auto j = static_cast<std::size_t>(m - 1), b = static_cast<std::size_t>(best - 1);
    if (j == i) {
      v.why = which + " is named as its own match";
      return v;
    }
    const std::int64_t d = distance(i, j), want = distance(i, b);
    if (d > want) {
      v.why = which + ": point " + std::to_string(m) + " is at distance " + std::to_string(d) +
              ", but point " + std::to_string(best) + " is at distance " + std::to_string(want);
      return v;
    }
    if (d < want) {
      v.judge_fault = true;
      v.why = which + ": the output's point " + std::to_string(m) + " at distance " +
              std::to_string(d) + " is nearer than the judge's point " + std::to_string(best) +
              " at distance " + std::to_string(want);
      return v;
    }
  }
  if (token(team, t); !t.empty()) {
    v.why = "more than " + std::to_string(n) + (n == 1 ? " number: " : " numbers: ") + show(t) +
            " follows the last";
    return v;
  }
  v.accepted = true;
  return v;
}

}  // namespace judge
