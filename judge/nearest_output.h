// The output validator's judgement of a nearest answer: n numbers separated
// by whitespace, each naming another point at the smallest distance from its
// point (0 only when n = 1). The smallest distances come from the judge's
// answer, so the judgement is linear in the input. A contestant's point
// nearer than the judge's is the judge's fault, reported apart.
// Status: the table of verdicts in tests/judge_test.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace judge {

struct verdict {
  bool accepted = false;
  bool judge_fault = false;  // the judge's answer is not a smallest distance
  std::string why;           // for a rejection or a judge fault
};

namespace nearest_detail {

inline bool white(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The next whitespace-separated token of `text` from `at`, empty at the end.
inline std::string_view token(std::string_view text, std::size_t& at) {
  while (at < text.size() && white(text[at])) ++at;
  const std::size_t from = at;
  while (at < text.size() && !white(text[at])) ++at;
  return text.substr(from, at - from);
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
  std::string s;
  for (char c : t.substr(0, 20)) {
    s += c > ' ' && c < 127 ? c : '?';
  }
  return "'" + s + (t.size() > 20 ? "...'" : "'");
}

}  // namespace nearest_detail

inline verdict judge_nearest(std::string_view input, std::string_view answer,
                             std::string_view output) {
  using namespace nearest_detail;
  std::size_t at = 0;
  const std::int64_t n = integer(token(input, at));
  const auto size = static_cast<std::size_t>(n < 0 ? 0 : n);
  std::vector<std::int64_t> x(size), y(size);
  for (std::size_t i = 0; i < size; ++i) {
    x[i] = integer(token(input, at));
    y[i] = integer(token(input, at));
  }
  auto distance = [&](std::size_t i, std::size_t j) {
    const std::int64_t dx = x[i] - x[j], dy = y[i] - y[j];
    return (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy);
  };

  verdict v;
  std::size_t judge_at = 0, team_at = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const std::string which = "point " + std::to_string(i + 1);
    const std::int64_t best = number(token(answer, judge_at), n);
    const std::string_view t = token(output, team_at);
    if (t.empty()) {
      v.why = "the output ends before the number for " + which;
      return v;
    }
    const std::int64_t m = number(t, n);
    if (m < 0) {
      v.why = which + ": " + show(t) + " is not a point number from 1 to " + std::to_string(n);
      return v;
    }
    if (n == 1) {
      if (m != 0) {
        v.why = which + " has no other point, so the answer is 0, not " + std::to_string(m);
        return v;
      }
      continue;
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
  if (const std::string_view t = token(output, team_at); !t.empty()) {
    v.why = "more than " + std::to_string(n) + " numbers: " + show(t) + " follows the last";
    return v;
  }
  v.accepted = true;
  return v;
}

}  // namespace judge
