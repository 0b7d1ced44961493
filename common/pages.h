// Huge pages for the large arrays reached at random: the hint for a range
// (huge_pages) and an array made on them (filled). Nothing depends on it; where
// the system has no such hint (no <sys/mman.h>, as on Windows) it does nothing.
// Constant time, and `filled` linear. Status: tests/nearest_test.cpp and
// tests/textpos_test.cpp run through them (no answer depends on the hint).
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif
#if __has_include(<unistd.h>)
#include <unistd.h>
#endif

namespace common {

// Asks that the whole pages of [data, data + bytes) be huge ones: the pools of
// the randomized trees and the arrays written in many places at once, where a
// descent touches nodes far apart and with small pages nearly every step also
// misses the address cache.
inline void huge_pages(void* data, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  // The advice takes whole pages of the base size: the system's where it
  // says (sysconf), else 4096; a power of two either way.
  static const std::uintptr_t page = [] {
#ifdef _SC_PAGESIZE
    const long size = sysconf(_SC_PAGESIZE);
    if (size > 0) return static_cast<std::uintptr_t>(size);
#endif
    return std::uintptr_t{4096};
  }();
  assert((page & (page - 1)) == 0);
  const auto at = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t from = (at + page - 1) & ~(page - 1), to = (at + bytes) & ~(page - 1);
  if (from < to) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
  (void)data;
  (void)bytes;
#endif
}

// n copies of v, on huge pages where the system has them: the hint comes
// before the first touch, which is when the system picks the pages.
template <class T>
std::vector<T> filled(std::size_t n, const T& v) {
  std::vector<T> a;
  a.reserve(n);
  huge_pages(a.data(), n * sizeof(T));
  a.assign(n, v);
  return a;
}

}  // namespace common
