// The memory this process may use: the least of the machine's physical
// memory, its address-space and data limits and the memory limit of its
// control group and of each group above it. A pure function of those figures
// and the parsers of the system's files, table-tested in
// tests/memory_test.cpp, under a reader of the real figures (a few small files).
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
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
  std::uint64_t physical = unlimited;
  std::uint64_t address_space = unlimited;  // RLIMIT_AS
  std::uint64_t data = unlimited;           // RLIMIT_DATA
  std::uint64_t group = unlimited;          // the least cgroup limit, v2 or v1, up to the root
};

// The memory the process may use; `unlimited` when no figure is known, and
// the allocator alone decides.
inline std::uint64_t usable(const memory_figures& f) {
  return std::min({f.physical, f.address_space, f.data, f.group});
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

namespace detail {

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

}  // namespace detail

// The least limit in `file` of the group at `path` under `root` and of every
// group above it: a parent's limit holds for all it contains.
inline std::uint64_t group_limit(const std::string& root, std::string path, const char* file) {
  std::uint64_t least = unlimited;
  while (true) {
    least =
        std::min(least, limit_value(detail::slurp(root + path + (path == "/" ? "" : "/") + file)));
    if (path.empty() || path == "/") return least;
    const std::size_t slash = path.rfind('/');
    path = slash == 0 || slash == path.npos ? "/" : path.substr(0, slash);
  }
}

// The figures of this process as the system gives them now.
inline memory_figures read_memory_figures() {
  memory_figures f;
#if defined(_SC_PHYS_PAGES) && defined(_SC_PAGESIZE)
  const long pages = sysconf(_SC_PHYS_PAGES), page = sysconf(_SC_PAGESIZE);
  if (pages > 0 && page > 0) {
    f.physical = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page);
  }
#endif
#if __has_include(<sys/resource.h>)
  f.address_space = detail::limit_of(RLIMIT_AS);
  f.data = detail::limit_of(RLIMIT_DATA);
#endif
  const std::string groups = detail::slurp("/proc/self/cgroup");
  if (const std::string v2 = group_path(groups, true); !v2.empty()) {
    f.group = std::min(f.group, group_limit("/sys/fs/cgroup", v2, "memory.max"));
  }
  if (const std::string v1 = group_path(groups, false); !v1.empty()) {
    f.group = std::min(f.group, group_limit("/sys/fs/cgroup/memory", v1, "memory.limit_in_bytes"));
  }
  return f;
}

// Whether `count` items of `bytes` each fit in the memory this process may
// use. Up to 16 MiB the allocator alone decides: no limit a process runs
// under is that tight, and the figures cost a few file reads (some 60 us).
inline bool fits(std::uint64_t count, std::uint64_t bytes) {
  return fits(count, bytes, std::uint64_t{1} << 24) ||
         fits(count, bytes, usable(read_memory_figures()));
}

}  // namespace common
