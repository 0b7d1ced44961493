// A token scanner straight over a stream's buffer that extracts exactly what
// formatted extraction would (integers saturate, the first failure fails every
// later one), and `get`, one value from either source, so that each reader is
// written once for both; a token grows only after common::room agrees.
// Status: tests/scan_test.cpp (extraction, random inputs shown in pieces).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <limits>
#include <streambuf>
#include <string>

#include "common/memory.h"

namespace common {

struct scanner {
  std::streambuf* buf;
  bool ok = true;  // false from the first failed extraction on
};

inline scanner make_scanner(std::istream& in) { return scanner{in.rdbuf(), in.good()}; }

namespace internal {

inline constexpr int eof = std::char_traits<char>::eof();

// The classic locale's whitespace, which formatted extraction skips.
inline bool space(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Skips whitespace; false (and the scanner failed) when the input ends first.
inline bool skip(scanner& s) {
  if (!s.ok) return false;
  int c = s.buf->sgetc();
  while (c != eof && space(c)) c = s.buf->snextc();
  if (c == eof) s.ok = false;
  return s.ok;
}

// The bytes the buffer holds unread: [next, end), consumed by bump. The get
// area's pointers are protected; a pointer to member formed in an heir
// reaches them on any buffer.
struct window : std::streambuf {
  static const char* next(std::streambuf& b) { return (b.*&window::gptr)(); }
  static const char* end(std::streambuf& b) { return (b.*&window::egptr)(); }
  static void bump(std::streambuf& b, int n) { (b.*&window::gbump)(n); }
};

// The largest magnitude a 32-bit number of that sign has.
inline std::uint64_t limit(bool negative) {
  return negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
}

// The common case read in place: whitespace, a sign and up to ten digits
// that fit, all among the buffer's unread bytes and followed there by a byte
// that is not a digit, so that the number ends where the window shows. False,
// with nothing consumed, for anything else. At most 1 MiB of the window is
// looked at, so that what is consumed fits bump's int.
inline bool quick(std::streambuf& b, std::int32_t& v) {
  const char* const from = window::next(b);
  const char* const end = from + std::min<std::ptrdiff_t>(window::end(b) - from, 1 << 20);
  const char* p = from;
  while (p < end && space(static_cast<unsigned char>(*p))) ++p;
  if (p == end) return false;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  const char* const digits = p;
  const char* const stop = digits + std::min<std::ptrdiff_t>(end - digits, 11);
  std::uint64_t magnitude = 0;
  while (p < stop && *p >= '0' && *p <= '9') {
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(*p++ - '0');
  }
  if (p == digits || p == stop || magnitude > limit(negative)) return false;
  v = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
               : static_cast<std::int32_t>(magnitude);
  window::bump(b, static_cast<int>(p - from));
  return true;
}

}  // namespace internal

// As `in >> v` for a signed 32-bit v: untouched when nothing is left to read;
// 0 when no digits follow; the nearest limit when the number does not fit.
// Returns whether a value was extracted.
inline bool read(scanner& s, std::int32_t& v) {
  if (s.ok && internal::quick(*s.buf, v)) return true;
  if (!internal::skip(s)) return false;
  int c = s.buf->sgetc();
  const bool negative = c == '-';
  if (c == '-' || c == '+') c = s.buf->snextc();
  if (c == internal::eof || c < '0' || c > '9') {
    v = 0;
    s.ok = false;
    return false;
  }
  // Every digit is consumed, as extraction does, even past the limit.
  const std::uint64_t most = internal::limit(negative);
  std::uint64_t magnitude = 0;
  do {
    if (magnitude <= most) magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    c = s.buf->snextc();
  } while (c != internal::eof && c >= '0' && c <= '9');
  if (magnitude > most) {
    v = negative ? std::numeric_limits<std::int32_t>::min()
                 : std::numeric_limits<std::int32_t>::max();
    s.ok = false;
    return false;
  }
  v = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
               : static_cast<std::int32_t>(magnitude);
  return true;
}

namespace internal {

// The token that starts at the current byte (not whitespace), replacing
// `head`, of which only its first `keep` bytes are kept; returns its length.
inline std::size_t token(scanner& s, std::string& head, std::size_t keep) {
  head.clear();
  std::size_t length = 0;
  int c = s.buf->sgetc();
  do {
    if (length++ < keep) {
      room(head, head.size() + 1);
      head += static_cast<char>(c);
    }
    c = s.buf->snextc();
  } while (c != eof && !space(c));
  return length;
}

}  // namespace internal

// As `in >> token`: the bytes up to the next whitespace or the end.
inline bool read(scanner& s, std::string& token) {
  if (!internal::skip(s)) return false;
  internal::token(s, token, std::string::npos);
  return true;
}

// As `in >> c` for a char: the next byte that is not whitespace.
inline bool read(scanner& s, char& c) {
  if (!internal::skip(s)) return false;
  c = static_cast<char>(s.buf->sbumpc());
  return true;
}

// As `in >> token`, keeping only the first `keep` bytes of it in `head`, so
// that a token of any length takes no more memory than that. Returns the
// token's length, 0 when there is none.
inline std::size_t read_head(scanner& s, std::string& head, std::size_t keep) {
  head.clear();
  return internal::skip(s) ? internal::token(s, head, keep) : 0;
}

// One value from either source: formatted extraction from a stream, or the
// scanner, which extracts the same from a stream's buffer.
template <class T>
bool get(std::istream& in, T& v) {
  return static_cast<bool>(in >> v);
}
template <class T>
bool get(scanner& in, T& v) {
  return read(in, v);
}

// As `in >> token`, whitespace skipped and the tied stream flushed as it
// does, but the token grown through common::room, so that one too long for
// the memory left is a std::bad_alloc before it is read, not a kill after.
inline bool get(std::istream& in, std::string& token) {
  const std::istream::sentry ok(in);
  if (!ok) return false;
  scanner s{in.rdbuf(), true};
  internal::token(s, token, std::string::npos);
  if (s.buf->sgetc() == internal::eof) in.setstate(std::ios_base::eofbit);
  in.width(0);
  return true;
}

}  // namespace common
