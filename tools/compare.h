// Another program's answer beside the reference's, as a judge's default
// output validator compares them: token by token, whitespace-insensitive
// (any run of the classic locale's whitespace, space, \t, \n, \v, \f and
// \r, between and around the tokens); or, with compare::exact, byte for
// byte, line by line. Either names the first difference with both values.
// The expected tokens are numbers, which have no case, so a case-blind
// comparison would judge no answer otherwise. One pass over both streams,
// each token or line kept only up to what a message shows: linear time,
// constant memory. Status: tests/stress_test.cpp (Compare.*).
#pragma once

#include <cstddef>
#include <cstdint>
#include <streambuf>
#include <string>

#include "tools/task.h"
#include "tools/token.h"

namespace tools {
namespace internal {

inline constexpr int stream_end = std::char_traits<char>::eof();

inline bool blank(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The bytes of a token or a line kept for a message.
inline constexpr std::size_t compared_kept = 40;

// A piece of one stream: a token (whitespace skipped before it) or a line.
struct piece {
  std::string head;          // its first compared_kept bytes and one more
  std::uint64_t length = 0;  // all its bytes
  bool found = false;        // false at the end of the stream
  bool ended = false;        // a line: ends with a line feed
  std::uint64_t line = 1;    // a token: the line it is on
};

inline void keep(piece& p, int c) {
  if (p.head.size() <= compared_kept) p.head += std::char_traits<char>::to_char_type(c);
  ++p.length;
}

// Skips whitespace before a token of `in`, counting lines in `p`; whether a
// token follows.
inline bool token_start(std::streambuf& in, piece& p) {
  int c = in.sgetc();
  for (; c != stream_end && blank(c); c = in.snextc()) p.line += c == '\n' ? 1 : 0;
  p.head.clear();
  p.length = 0;
  p.found = c != stream_end;
  return p.found;
}

// Reads on to the end of a token already started.
inline void token_rest(std::streambuf& in, piece& p) {
  for (int c = in.sgetc(); c != stream_end && !blank(c); c = in.snextc()) keep(p, c);
}

// A line's bytes shown: quoted, its first compared_kept bytes, a tab, a
// carriage return or another control byte as an escape.
inline std::string quoted_line(const std::string& bytes) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string s = "'";
  for (std::size_t i = 0; i < bytes.size() && i < compared_kept; ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == '\t') {
      s += "\\t";
    } else if (c == '\r') {
      s += "\\r";
    } else if (c < ' ' || c >= 127) {
      s += "\\x";
      s += hex[c >> 4];
      s += hex[c & 15];
    } else {
      s += static_cast<char>(c);
    }
  }
  return s + (bytes.size() > compared_kept ? "...'" : "'");
}

}  // namespace internal

// Token by token: an empty string when the two hold the same tokens.
inline std::string compare_tokens(std::streambuf& got, std::streambuf& want) {
  using namespace internal;
  piece g, w;
  for (std::uint64_t n = 1;; ++n) {
    const bool has_g = token_start(got, g), has_w = token_start(want, w);
    if (!has_g && !has_w) return "";
    const std::string at = "token " + std::to_string(n) + " (line " + std::to_string(g.line) + ")";
    if (!has_g) {
      token_rest(want, w);
      return "the output ends before token " + std::to_string(n) + ", expected " + shown(w.head);
    }
    // Side by side while they agree: neither is kept whole.
    bool same = true;
    int a = got.sgetc(), b = want.sgetc();
    while (same && a != stream_end && !blank(a) && b != stream_end && !blank(b)) {
      keep(g, a);
      keep(w, b);
      same = a == b;
      a = got.snextc();
      b = want.snextc();
    }
    const bool g_done = a == stream_end || blank(a), w_done = b == stream_end || blank(b);
    if (same && g_done && w_done) continue;
    token_rest(got, g);
    if (has_w) token_rest(want, w);
    if (!has_w) {
      return at + " " + shown(g.head) + " is past the " + std::to_string(n - 1) +
             (n == 2 ? " token" : " tokens") + " expected";
    }
    return at + " is " + shown(g.head) + ", expected " + shown(w.head);
  }
}

// Line by line, byte for byte: an empty string when the two are the same.
inline std::string compare_lines(std::streambuf& got, std::streambuf& want) {
  using namespace internal;
  // Reads on to the end of a line already started.
  auto rest = [](std::streambuf& in, piece& p) {
    int c = in.sgetc();
    for (; c != stream_end && c != '\n'; c = in.snextc()) keep(p, c);
    p.ended = c == '\n';
    if (p.ended) in.sbumpc();
  };
  for (std::uint64_t n = 1;; ++n) {
    // Compared side by side first, so that a long line is never held.
    bool same = true;
    piece g, w;
    int a = got.sgetc(), b = want.sgetc();
    g.found = a != stream_end;
    w.found = b != stream_end;
    while (same && a != stream_end && a != '\n' && b != stream_end && b != '\n') {
      keep(g, a);
      keep(w, b);
      same = a == b;
      a = got.snextc();
      b = want.snextc();
    }
    if (same && a == b) {
      if (a == stream_end) return "";
      got.sbumpc();
      want.sbumpc();
      continue;
    }
    rest(got, g);
    rest(want, w);
    const std::string at = "line " + std::to_string(n);
    if (!g.found) return "the output ends before " + at + ", expected " + quoted_line(w.head);
    if (!w.found) {
      return at + " " + quoted_line(g.head) + " is past the " + std::to_string(n - 1) +
             (n == 2 ? " line" : " lines") + " expected";
    }
    if (same && g.length == w.length) {
      return at + (g.ended ? " ends with a line feed, which the expected output does not have"
                           : " has no line feed at its end");
    }
    return at + " is " + quoted_line(g.head) + ", expected " + quoted_line(w.head);
  }
}

// The judgement of seqcount's and textpos's answers: the package's default
// comparison, or the programs' bytes.
inline std::string same_answer(const std::string&, std::streambuf& output, std::streambuf& expected,
                               compare how) {
  return how == compare::exact ? compare_lines(output, expected) : compare_tokens(output, expected);
}

}  // namespace tools
