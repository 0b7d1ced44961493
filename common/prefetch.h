// Cache hints for the tree descents: prefetch(p) asks for the line holding *p
// ahead of a read, prefetch_write(p) ahead of a write. Constant time and hints
// only: no result depends on them, and where the compiler has no prefetch
// builtin they do nothing. Status: the tree tests (tests/nearest_test.cpp,
// tests/textpos_test.cpp) run through them.
#pragma once

namespace common {

#if defined(__has_builtin)
#if __has_builtin(__builtin_prefetch)
#define COMMON_HAS_PREFETCH 1
#endif
#endif

#ifdef COMMON_HAS_PREFETCH
inline void prefetch(const void* p) { __builtin_prefetch(p); }
inline void prefetch_write(const void* p) { __builtin_prefetch(p, 1); }
#else
inline void prefetch(const void*) {}
inline void prefetch_write(const void*) {}
#endif

}  // namespace common
