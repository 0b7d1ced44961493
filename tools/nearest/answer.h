// The judgement of a nearest answer, written once for contest-check and the
// output validator: n numbers, each naming another point at the smallest distance
// (0 only when n = 1), laid out as the rule asks, the distances the caller's.
// Read a token at a time, its first `kept` bytes held: linear, no memory beyond
// the points. Status: Answers.* in tests/judge_test.cpp (outputs.txt, the checker's table).
#pragma once

#include <cstddef>
#include <cstdint>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "nearest/points.h"
#include "tools/token.h"

namespace tools {

// How the numbers are laid out. `tokens`: whitespace-separated, any run of
// whitespace between them and around them, as token-comparing judges read an
// output (the output validator's only rule, contest-check's default).
// `exact`: the programs' bytes, each number followed by one space, then
// '\n' and nothing after (contest-check --exact, the stress runner's
// agreement and the programs' tests).
enum class layout { tokens, exact };

struct nearest_verdict {
  bool accepted = false;
  bool judge_fault = false;  // the smallest distances given are not the smallest
  std::string why;           // for a rejection or a judge fault
};

namespace internal {

inline constexpr int end_of_output = std::char_traits<char>::eof();

inline bool white(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Bytes of a token kept: enough to tell a point number and to show the token.
inline constexpr std::size_t kept = 21;
static_assert(kept > shown_bytes, "a token is shown cut only when it is longer");

// The token at the buffer's place (whitespace skipped first when `skip`)
// into `t`, its first `kept` bytes only; empty when whitespace or the end
// comes first.
inline void next_token(std::streambuf& in, std::string& t, bool skip) {
  t.clear();
  int c = in.sgetc();
  while (skip && c != end_of_output && white(c)) c = in.snextc();
  for (; c != end_of_output && !white(c); c = in.snextc()) {
    if (t.size() < kept) t += std::char_traits<char>::to_char_type(c);
  }
}

// A point number 0..n in plain decimal (no sign, no leading zero), or -1
// when the token is not one.
inline std::int64_t point_number(std::string_view t, std::size_t n) {
  if (t.empty() || t.size() > 10 || (t.size() > 1 && t[0] == '0')) return -1;
  std::int64_t v = 0;
  for (const char c : t) {
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return v <= static_cast<std::int64_t>(n) ? v : -1;
}

// The byte at the buffer's place, for a message.
inline std::string byte_at(std::streambuf& in) {
  const int c = in.sgetc();
  if (c == end_of_output) return "the end of the output";
  if (c == ' ') return "a space";
  if (c == '\n') return "a line feed";
  return "byte " + std::to_string(c);
}

}  // namespace internal

inline std::int64_t nearest_distance(const nearest::point& a, const nearest::point& b) {
  const std::int64_t dx = std::int64_t{a.x} - b.x, dy = std::int64_t{a.y} - b.y;
  return (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy);
}

// Judges `output` for the points `a` under `rule`. nearest(i) is the 0-based
// position of a point at the smallest distance from point i, or -1 when the
// caller has none; it is asked once for each i, in order, and only when
// n > 1. Only the output validator's nearest() can be wrong (a judge's
// answer is data, the checker's sweep is exact): its faults are the judge's.
template <class smallest>
nearest_verdict nearest_judge(const std::vector<nearest::point>& a, std::streambuf& output,
                              layout rule, const smallest& nearest) {
  using namespace internal;
  const std::size_t n = a.size();
  const bool exact = rule == layout::exact;
  nearest_verdict v;
  auto reject = [&](std::string why) {
    v.why = std::move(why);
    return v;
  };
  std::string t;
  for (std::size_t i = 0; i < n; ++i) {
    const std::string which = "point " + std::to_string(i + 1);
    next_token(output, t, !exact);
    if (t.empty() && output.sgetc() == end_of_output) {
      return reject("the output ends before the number of " + which);
    }
    if (t.empty()) return reject(which + ": expected a number, found " + byte_at(output));
    if (exact && output.sbumpc() != ' ') {
      return reject("the number of " + which + " is not followed by a space");
    }
    if (n == 1) {
      if (t != "0")
        return reject(which + " has no other point, so the answer is 0, not " + shown(t));
      continue;
    }
    const std::int64_t m = point_number(t, n);
    if (m < 0) {
      return reject(which + ": " + shown(t) + " is not a point number from 1 to " +
                    std::to_string(n));
    }
    if (m == 0) return reject(which + " reports 0, no point, but there are other points");
    const std::int64_t best = nearest(i);
    if (best < 0 || static_cast<std::size_t>(best) == i) {
      v.judge_fault = true;
      return reject("the judge's answer names no other point for " + which);
    }
    const auto j = static_cast<std::size_t>(m - 1), b = static_cast<std::size_t>(best);
    if (j == i) return reject(which + " reports itself");
    // The smallest distance's own point needs no measure, nor its place a
    // read at random.
    if (j == b) continue;
    const std::int64_t d = nearest_distance(a[i], a[j]), want = nearest_distance(a[i], a[b]);
    if (d > want) {
      return reject(which + " reports " + std::to_string(m) + " at distance " + std::to_string(d) +
                    ", but " + std::to_string(b + 1) + " is at distance " + std::to_string(want));
    }
    if (d < want) {
      v.judge_fault = true;
      return reject(which + ": the output's point " + std::to_string(m) + " at distance " +
                    std::to_string(d) + " is nearer than the judge's point " +
                    std::to_string(b + 1) + " at distance " + std::to_string(want));
    }
  }
  if (exact) {
    if (output.sbumpc() != '\n') return reject("no line feed after the last number");
    if (output.sgetc() != end_of_output) return reject("bytes after the line feed");
  } else if (next_token(output, t, true); !t.empty()) {
    return reject("more than " + std::to_string(n) + (n == 1 ? " number: " : " numbers: ") +
                  shown(t) + " follows the last");
  }
  v.accepted = true;
  return v;
}

}  // namespace tools
