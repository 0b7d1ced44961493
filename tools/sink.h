// Where a generator's bytes go: a block of 64 KiB that, each time it fills, is
// appended to a string (its growth checked against the memory the process may
// use) or written to a descriptor, so an input of any size is out as it is made,
// in constant memory; a failed write drops every later byte. Constant time a byte.
// Status: tests/seqcount_gen_test.cpp; tests/cases/contest-gen.cases (a full output, memory).
#pragma once

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "common/memory.h"
#include "tools/io.h"

namespace tools {

inline constexpr std::size_t block_size = std::size_t{1} << 16;

struct sink {
  std::string* text = nullptr;  // where the bytes are collected; null for fd
  int fd = -1;
  int error = 0;  // the errno of the first write that failed
  std::size_t used = 0;
  // On the heap, so that the tools run on a small stack; left uninitialised:
  // a run of small inputs pays nothing for it.
  std::unique_ptr<char[]> block;
};

namespace internal {
inline void open_block(sink& s) {
  common::need(block_size);
  s.block.reset(new char[block_size]);
}
}  // namespace internal

// A sink appending to `text`, and one writing to `fd`.
inline void collect(sink& s, std::string& text) {
  internal::open_block(s);
  s.text = &text;
}
inline void stream(sink& s, int fd) {
  internal::open_block(s);
  s.fd = fd;
}

// Whether every byte so far went out; a generator stops once one did not.
inline bool ok(const sink& s) { return s.error == 0; }

inline void flush(sink& s) {
  assert(s.text || s.fd >= 0);
  const std::string_view bytes(s.block.get(), s.used);
  s.used = 0;
  if (s.text) {
    common::room(*s.text, s.text->size() + bytes.size());
    s.text->append(bytes);
  } else if (s.error == 0) {
    s.error = write_all(s.fd, bytes);
  }
}

inline void put(sink& s, char c) {
  if (s.used == block_size) flush(s);
  s.block[s.used++] = c;
}

inline void put(sink& s, std::string_view bytes) {
  while (!bytes.empty()) {
    if (s.used == block_size) flush(s);
    const std::size_t n = std::min(bytes.size(), block_size - s.used);
    std::memcpy(s.block.get() + s.used, bytes.data(), n);
    s.used += n;
    bytes.remove_prefix(n);
  }
}

// v in decimal, in `digits`: at most 20 characters.
inline std::string_view decimal(std::int64_t v, char (&digits)[20]) {
  const char* end = std::to_chars(digits, digits + sizeof digits, v).ptr;
  return {digits, static_cast<std::size_t>(end - digits)};
}

inline void number(sink& s, std::int64_t v) {
  char digits[20];
  put(s, decimal(v, digits));
}

}  // namespace tools
