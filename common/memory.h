// The memory this process may still use: the least of the machine's memory
// available now, its address-space and data limits and, for its control group
// and each above it, the limit less what the group uses; and the budget growths
// take from, which reads those figures (small files, some 100 us) only when short.
// Status: tests/memory_test.cpp (figures, margin, budget, room); tests/cgroup.sh.
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <new>
#include <sstream>
#include <string>
#include <string_view>

#if __has_include(<unistd.h>)
#include <unistd.h>
#endif
#if __has_include(<sys/resource.h>)
#include <sys/resource.h>
#endif

namespace common {

// A figure the system does not give, or a limit it does not set.
inline constexpr std::uint64_t unlimited = std::numeric_limits<std::uint64_t>::max();

struct memory_figures {
  std::uint64_t available = unlimited;      // the machine's MemAvailable (/proc/meminfo)
  std::uint64_t address_space = unlimited;  // RLIMIT_AS less the address space mapped
  std::uint64_t data = unlimited;           // RLIMIT_DATA less the data mapped
  std::uint64_t group = unlimited;          // the least headroom of the cgroups up to the root
};

// The memory the process may still use; `unlimited` when no figure is known,
// and the allocator alone decides.
inline std::uint64_t usable(const memory_figures& f) {
  return std::min({f.available, f.address_space, f.data, f.group});
}

// Whether `count` items of `bytes` each fit in `memory`.
inline bool fits(std::uint64_t count, std::uint64_t bytes, std::uint64_t memory) {
  return bytes == 0 || count <= memory / bytes;
}

// The cgroup of the process in the text of /proc/self/cgroup: the path of the
// v2 group (the line "0::PATH") or of the v1 group that holds the memory
// controller ("ID:...,memory,...:PATH"); empty when there is none.
inline std::string group_path(std::string_view text, bool v2) {
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    const std::size_t a = line.find(':'), b = a == line.npos ? a : line.find(':', a + 1);
    if (b == line.npos) continue;
    const std::string_view id = line.substr(0, a), list = line.substr(a + 1, b - a - 1);
    bool memory = false;
    for (std::string_view rest = list; !rest.empty();) {
      const std::size_t comma = std::min(rest.find(','), rest.size());
      memory |= rest.substr(0, comma) == "memory";
      rest.remove_prefix(std::min(comma + 1, rest.size()));
    }
    if (v2 ? id == "0" && list.empty() : memory) return std::string(line.substr(b + 1));
  }
  return "";
}

// A limit file's figure: bytes in decimal, or "max" for none (v2); anything
// else is no figure.
inline std::uint64_t limit_value(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
  if (text.empty() || text == "max") return unlimited;
  std::uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return unlimited;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (v > (unlimited - digit) / 10) return unlimited;
    v = v * 10 + digit;
  }
  return v;
}

// The figure of `key` in a memory.stat text (lines "KEY VALUE"); 0 when the
// key is absent or its value is not a number.
inline std::uint64_t stat_value(std::string_view text, std::string_view key) {
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.size() > key.size() && line.substr(0, key.size()) == key && line[key.size()] == ' ') {
      const std::uint64_t v = limit_value(line.substr(key.size() + 1));
      return v == unlimited ? 0 : v;
    }
  }
  return 0;
}

// The files of one version of the memory controller: the limit, the usage
// (charged pages, the page cache among them) and the key in memory.stat of
// the page cache the kernel drops first, before it kills a process (counted
// over the group and all below it, as the usage is).
struct group_files {
  const char* limit;
  const char* usage;
  const char* reclaimable;
};
inline constexpr group_files v2_files{"memory.max", "memory.current", "inactive_file"};
inline constexpr group_files v1_files{"memory.limit_in_bytes", "memory.usage_in_bytes",
                                      "total_inactive_file"};

// What is kept back from a group's headroom so that a refusal comes before
// the kernel's kill: 8 MiB for what no check sees (stream buffers, the
// allocator's rounding, huge pages filled in 2 MiB steps, the small
// allocations no container growth makes) and 1/64 of the limit for what the
// kernel charges beside the pages used (page tables take 1/512 of the memory
// mapped, kernel objects more).
inline std::uint64_t margin(std::uint64_t limit) { return (std::uint64_t{8} << 20) + limit / 64; }

// What one group may still take, from the texts of its limit, usage and
// memory.stat files (empty when a file is missing): `unlimited` without a
// limit; its limit less the margin when the usage is not given; 0 when the
// usage is at or past the limit.
inline std::uint64_t headroom(std::string_view limit, std::string_view usage, std::string_view stat,
                              const char* reclaimable) {
  const std::uint64_t cap = limit_value(limit);
  if (cap == unlimited) return unlimited;
  std::uint64_t used = limit_value(usage);
  if (used == unlimited) used = 0;
  used -= std::min(used, stat_value(stat, reclaimable));
  const std::uint64_t kept = margin(cap);
  return used < cap && cap - used > kept ? cap - used - kept : 0;
}

// The figure of `key` in a /proc/meminfo text (lines "KEY:   VALUE kB") in
// bytes; `unlimited` when the key is absent (MemAvailable came with Linux
// 3.14) or its value is not a number of kB.
inline std::uint64_t meminfo_bytes(std::string_view text, std::string_view key) {
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != ':') {
      continue;
    }
    line.remove_prefix(key.size() + 1);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    constexpr std::string_view unit = " kB";
    if (line.size() <= unit.size() || line.substr(line.size() - unit.size()) != unit) {
      return unlimited;
    }
    const std::uint64_t kib = limit_value(line.substr(0, line.size() - unit.size()));
    return kib > unlimited / 1024 ? unlimited : kib * 1024;
  }
  return unlimited;
}

// The machine's memory available now, from a /proc/meminfo text: MemAvailable,
// what can be had without swapping (free pages and the cache that can be
// dropped), never MemFree, which leaves that cache out.
inline std::uint64_t machine_available(std::string_view meminfo) {
  return meminfo_bytes(meminfo, "MemAvailable");
}

// Field `index` (from 0) of /proc/self/statm's text, in pages; 0 when absent.
inline std::uint64_t statm_pages(std::string_view text, int index) {
  for (int i = 0; i < index; ++i) {
    const std::size_t space = text.find(' ');
    if (space == text.npos) return 0;
    text.remove_prefix(space + 1);
  }
  const std::uint64_t v = limit_value(text.substr(0, std::min(text.find(' '), text.size())));
  return v == unlimited ? 0 : v;
}

// What a limit leaves once `used` is taken; `unlimited` stays so.
inline std::uint64_t left(std::uint64_t limit, std::uint64_t used) {
  return limit == unlimited ? unlimited : limit - std::min(limit, used);
}

// What RLIMIT_AS and RLIMIT_DATA leave, from /proc/self/statm's text in pages
// of `page` bytes: field 0 is the address space mapped, which RLIMIT_AS
// bounds; field 5 the data and stack, which RLIMIT_DATA bounds (with the
// stack: a little more).
inline std::uint64_t address_space_left(std::uint64_t limit, std::string_view statm,
                                        std::uint64_t page) {
  return left(limit, statm_pages(statm, 0) * page);
}
inline std::uint64_t data_left(std::uint64_t limit, std::string_view statm, std::uint64_t page) {
  return left(limit, statm_pages(statm, 5) * page);
}

namespace internal {

// The whole of a small file, opened only while it is read; empty when it
// cannot be read.
inline std::string slurp(const std::string& path) {
  std::ifstream f(path);
  std::ostringstream s;
  if (f) s << f.rdbuf();
  return s.str();
}

inline std::uint64_t limit_of(int resource) {
#if __has_include(<sys/resource.h>)
  rlimit r{};
  if (getrlimit(resource, &r) != 0 || r.rlim_cur == RLIM_INFINITY) return unlimited;
  return static_cast<std::uint64_t>(r.rlim_cur);
#else
  (void)resource;
  return unlimited;
#endif
}

}  // namespace internal

// The least headroom of the group at `path` under `root` and of every group
// above it: a parent's limit holds for all it contains, and its usage counts
// its other members too. The usage is read only where a limit is set.
inline std::uint64_t group_headroom(const std::string& root, std::string path,
                                    const group_files& files) {
  std::uint64_t least = unlimited;
  while (true) {
    const std::string dir = root + path + (path == "/" ? "" : "/");
    const std::string limit = internal::slurp(dir + files.limit);
    if (limit_value(limit) != unlimited) {
      least = std::min(least, headroom(limit, internal::slurp(dir + files.usage),
                                       internal::slurp(dir + "memory.stat"), files.reclaimable));
    }
    if (path.empty() || path == "/") return least;
    const std::size_t slash = path.rfind('/');
    path = slash == 0 || slash == path.npos ? "/" : path.substr(0, slash);
  }
}

// The figures of this process as the system gives them now; where a file is
// missing (no /proc, as on Windows) its figure is `unlimited`.
inline memory_figures read_memory_figures() {
  memory_figures f;
  f.available = machine_available(internal::slurp("/proc/meminfo"));
#if __has_include(<sys/resource.h>) && defined(_SC_PAGESIZE)
  f.address_space = internal::limit_of(RLIMIT_AS);
  f.data = internal::limit_of(RLIMIT_DATA);
  // What is mapped counts against these limits; it is read only under one.
  const long page = sysconf(_SC_PAGESIZE);
  if ((f.address_space != unlimited || f.data != unlimited) && page > 0) {
    const std::string statm = internal::slurp("/proc/self/statm");
    f.address_space = address_space_left(f.address_space, statm, static_cast<std::uint64_t>(page));
    f.data = data_left(f.data, statm, static_cast<std::uint64_t>(page));
  }
#endif
  const std::string groups = internal::slurp("/proc/self/cgroup");
  if (const std::string v2 = group_path(groups, true); !v2.empty()) {
    f.group = std::min(f.group, group_headroom("/sys/fs/cgroup", v2, v2_files));
  }
  if (const std::string v1 = group_path(groups, false); !v1.empty()) {
    f.group = std::min(f.group, group_headroom("/sys/fs/cgroup/memory", v1, v1_files));
  }
  return f;
}

// What may be taken before the first look: a small input's growths fit in it
// and read no file, and it is safe without a look even in a 16 MB group,
// whose margin (over 8 MiB) alone holds it.
inline constexpr std::uint64_t first_grant = std::uint64_t{1} << 20;
static_assert(first_grant < (std::uint64_t{8} << 20), "the first grant lies within any margin");

// What may still be taken before the next look: the first grant, then what
// the last look found the process may use less every block granted since.
// So every live block is counted once: those granted before the last look in
// its figures, the later ones here. (A group counts pages as they are
// touched: a block reserved ahead, as textpos's pool, shows in its figures
// only as it fills, and a growth granted meanwhile may take what the rest of
// it will need.) Nothing comes back when a block is freed (the old block of
// a grown container), since the allocator may keep it; a look reads the real
// figures, where what was returned is back. Only copies that one step makes
// and drops are given back (give_back), as the next step's reuse their room.
// A run of growths looks once while their total stays within the last
// figure, and again only when it does not cover the next.
struct budget {
  std::uint64_t left = first_grant;
};

// Whether `bytes` more may be taken: when the budget or, failing it, a fresh
// look (`look()`, the memory the process may still use) covers them. What is
// granted is taken from the budget; a look that refuses still leaves its
// figure there, for a smaller growth to come.
template <class reader>
bool take(budget& b, std::uint64_t bytes, const reader& look) {
  if (bytes > b.left) {
    b.left = look();
    if (bytes > b.left) return false;
  }
  b.left -= bytes;
  return true;
}

namespace internal {
inline budget process_budget;
inline std::uint64_t look() { return usable(read_memory_figures()); }
}  // namespace internal

// Whether `count` items of `bytes` each fit in the memory this process may
// still use; a yes takes them from the process's budget.
inline bool fits(std::uint64_t count, std::uint64_t bytes) {
  if (bytes != 0 && count > unlimited / bytes) return false;
  return take(internal::process_budget, count * bytes, internal::look);
}

// Room in `c` (a vector or a string) for `n` elements, made only after the
// new block is granted by `b`: twice the capacity, or when that does not fit
// an eighth more (at least n), so that memory near the limit is used too.
// The old block is live until the copy is made; it is counted already (in
// the budget or in the figures). When neither size fits it throws
// std::bad_alloc, as the allocation itself would have where memory runs out
// cleanly: the callers' refusal then covers both.
template <class container, class reader>
void room(container& c, std::size_t n, budget& b, const reader& look) {
  if (n <= c.capacity()) return;
  constexpr std::uint64_t each = sizeof(typename container::value_type);
  const std::size_t had = c.capacity(), most = c.max_size();
  if (n > most) throw std::bad_alloc();
  std::size_t grown = std::max(n, had > most / 2 ? most : 2 * had);
  if (!take(b, grown * each, look)) {
    grown = std::max(n, std::min(most, had + had / 8));
    if (!take(b, grown * each, look)) throw std::bad_alloc();
  }
  // A fresh container's reserve takes exactly what is asked (a string's own
  // would double at least); the old block goes when the copy is made.
  container bigger;
  bigger.reserve(grown);
  bigger.insert(bigger.end(), c.begin(), c.end());
  c.swap(bigger);
}

// The same, granted by the process's budget.
template <class container>
void room(container& c, std::size_t n) {
  room(c, n, internal::process_budget, internal::look);
}

// Throws std::bad_alloc unless `bytes` more fit, for a growth made elsewhere.
inline void need(std::uint64_t bytes) {
  if (!fits(bytes, 1)) throw std::bad_alloc();
}

// Gives back to `b` what was taken for blocks that are gone again within one
// step (copies made and dropped), so that a run of such steps does not look
// at each: the allocator keeps their room for the next step's copies.
inline void give_back(budget& b, std::uint64_t bytes) {
  b.left += std::min(bytes, unlimited - b.left);
}
inline void give_back(std::uint64_t bytes) { give_back(internal::process_budget, bytes); }

}  // namespace common
