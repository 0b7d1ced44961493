// A hint that a large array be backed by huge pages, for the pools of the
// randomized trees: a descent touches nodes far apart, and with small pages
// nearly every step also misses the address cache. Nothing depends on it;
// where the system has no such hint it does nothing.
#pragma once

#include <cstddef>
#include <cstdint>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

namespace common {

inline void huge_pages(void* data, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  // The advice takes whole pages of the base size.
  constexpr std::uintptr_t page = 4096;
  const auto at = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t from = (at + page - 1) & ~(page - 1), to = (at + bytes) & ~(page - 1);
  if (from < to) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
  (void)data;
  (void)bytes;
#endif
}

}  // namespace common
