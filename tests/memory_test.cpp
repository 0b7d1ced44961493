#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "common/input.h"
#include "common/memory.h"

namespace {

// Blocks of a MiB or more allocated while `counting`, so that a growth can be
// counted: the plain and nothrow forms of new replaced, with the deletes
// that pair with them (the array forms call these), all over malloc and free.
std::atomic<bool> counting{false};
std::atomic<int> large_blocks{0};

void* allocate(std::size_t n) noexcept {
  if (counting.load() && n >= std::size_t{1} << 20) large_blocks.fetch_add(1);
  return std::malloc(n == 0 ? 1 : n);
}

}  // namespace

// Out of line, so that no caller's new and delete meet malloc and free in
// the compiler's view, which would take them for a mismatched pair.
[[gnu::noinline]] void* operator new(std::size_t n) {
  if (void* p = allocate(n)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  return allocate(n);
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using common::unlimited;

constexpr std::uint64_t gib = std::uint64_t{1} << 30;

TEST(Memory, UsableIsTheLeastFigureGiven) {
  struct row {
    common::memory_figures f;
    std::uint64_t usable;
  };
  const row rows[] = {
      {{}, unlimited},
      {{16 * gib, unlimited, unlimited, unlimited}, 16 * gib},
      {{16 * gib, 2 * gib, unlimited, unlimited}, 2 * gib},
      {{16 * gib, unlimited, 3 * gib, unlimited}, 3 * gib},
      {{16 * gib, 4 * gib, 3 * gib, gib}, gib},
      {{unlimited, unlimited, unlimited, 5 * gib}, 5 * gib},
      {{16 * gib, unlimited, unlimited, 9223372036854771712u}, 16 * gib},
      {{0, 4 * gib, unlimited, unlimited}, 0},
  };
  for (const row& r : rows) {
    EXPECT_EQ(common::usable(r.f), r.usable)
        << r.f.available << " " << r.f.address_space << " " << r.f.data << " " << r.f.group;
  }
}

TEST(Memory, FitsWithoutOverflow) {
  struct row {
    std::uint64_t count, bytes, memory;
    bool fits;
  };
  const row rows[] = {
      {0, 64, 0, true},
      {10, 0, 0, true},
      {16, 64, 1024, true},
      {17, 64, 1024, false},
      {2147483647, 104, 25 * gib, false},
      {2147483647, 104, unlimited, true},
      {unlimited, 2, unlimited, false},
  };
  for (const row& r : rows) {
    EXPECT_EQ(common::fits(r.count, r.bytes, r.memory), r.fits)
        << r.count << " x " << r.bytes << " in " << r.memory;
  }
}

TEST(Memory, GroupPathOfEachVersion) {
  struct row {
    const char* text;
    const char* v2;
    const char* v1;
  };
  const row rows[] = {
      {"0::/user.slice/session-1.scope\n", "/user.slice/session-1.scope", ""},
      {"0::/\n", "/", ""},
      {"5:cpu,cpuacct:/a\n4:memory:/process_api/f00d\n0::/\n", "/", "/process_api/f00d"},
      {"7:blkio,memory:/docker/abc\n", "", "/docker/abc"},
      {"3:nomemory:/x\n2:memory_extra:/y\n", "", ""},
      {"12:name=systemd:/z\n1::/w", "", ""},
      {"0::/last-line-without-end", "/last-line-without-end", ""},
      {"broken line\n::\n", "", ""},
      {"", "", ""},
  };
  for (const row& r : rows) {
    EXPECT_EQ(common::group_path(r.text, true), r.v2) << r.text;
    EXPECT_EQ(common::group_path(r.text, false), r.v1) << r.text;
  }
}

TEST(Memory, LimitFileValues) {
  struct row {
    const char* text;
    std::uint64_t value;
  };
  const row rows[] = {
      {"max\n", unlimited},
      {"536870912\n", 536870912},
      {"9223372036854771712\n", 9223372036854771712u},
      {"18446744073709551615", unlimited},
      {"18446744073709551616", unlimited},
      {"0\n", 0},
      {"", unlimited},
      {"12k\n", unlimited},
      {"-1\n", unlimited},
  };
  for (const row& r : rows) EXPECT_EQ(common::limit_value(r.text), r.value) << r.text;
}

TEST(Memory, StatmFieldsAndWhatALimitLeaves) {
  const char* statm = "2893 1540 1322 9 0 220 0\n";
  EXPECT_EQ(common::statm_pages(statm, 0), 2893u);
  EXPECT_EQ(common::statm_pages(statm, 5), 220u);
  EXPECT_EQ(common::statm_pages(statm, 6), 0u);
  EXPECT_EQ(common::statm_pages(statm, 7), 0u);
  EXPECT_EQ(common::statm_pages("", 0), 0u);
  EXPECT_EQ(common::statm_pages("x 5", 0), 0u);
  EXPECT_EQ(common::left(unlimited, 5000), unlimited);
  EXPECT_EQ(common::left(9000, 5000), 4000u);
  EXPECT_EQ(common::left(5000, 9000), 0u);
  // Field 0 against the address-space limit, field 5 against the data limit.
  EXPECT_EQ(common::address_space_left(20000000, statm, 4096), 20000000u - 2893 * 4096);
  EXPECT_EQ(common::data_left(20000000, statm, 4096), 20000000u - 220 * 4096);
  EXPECT_EQ(common::data_left(100000, statm, 4096), 0u);
  EXPECT_EQ(common::data_left(unlimited, statm, 4096), unlimited);
  EXPECT_EQ(common::address_space_left(unlimited, statm, 4096), unlimited);
}

// The machine's figure is MemAvailable, in kB; a text without it is no figure.
TEST(Memory, MeminfoValues) {
  const char* meminfo =
      "MemTotal:       24680672 kB\nMemFree:        21546464 kB\n"
      "MemAvailable:   22006808 kB\nBuffers:           25324 kB\nHugePages_Total:       0\n";
  struct row {
    const char* text;
    const char* key;
    std::uint64_t bytes;
  };
  const row rows[] = {
      {meminfo, "MemAvailable", std::uint64_t{22006808} * 1024},
      {meminfo, "MemTotal", std::uint64_t{24680672} * 1024},
      {meminfo, "Buffers", std::uint64_t{25324} * 1024},
      {meminfo, "HugePages_Total", unlimited},  // a count, not kB
      {meminfo, "MemAvail", unlimited},
      {"MemTotal:  1000 kB\nMemFree:  500 kB\n", "MemAvailable", unlimited},  // before Linux 3.14
      {"MemAvailable: 7 kB", "MemAvailable", 7168},
      {"MemAvailable:0 kB\n", "MemAvailable", 0},
      {"XMemAvailable:   7 kB\n", "MemAvailable", unlimited},
      {"MemAvailable2:   7 kB\nMemAvailable:   9 kB\n", "MemAvailable", 9216},
      {"MemAvailable:   12 MB\n", "MemAvailable", unlimited},
      {"MemAvailable:   x kB\n", "MemAvailable", unlimited},
      {"MemAvailable:    kB\n", "MemAvailable", unlimited},
      {"MemAvailable:   18014398509481983 kB\n", "MemAvailable", unlimited - 1023},
      {"MemAvailable:   18014398509481984 kB\n", "MemAvailable", unlimited},
      {"", "MemAvailable", unlimited},
  };
  for (const row& r : rows) {
    EXPECT_EQ(common::meminfo_bytes(r.text, r.key), r.bytes) << r.text << " " << r.key;
  }
  // What the budget looks at: the page cache the kernel drops counts as
  // available, so the figure is MemAvailable's, well above MemFree on a
  // machine that has read much; a kernel without it gives no figure, never
  // MemFree's.
  const char* cached =
      "MemTotal:       24680672 kB\nMemFree:         1048576 kB\n"
      "MemAvailable:   20971520 kB\nCached:         19000000 kB\n";
  EXPECT_EQ(common::machine_available(cached), std::uint64_t{20971520} * 1024);
  EXPECT_EQ(common::machine_available("MemTotal:  1000 kB\nMemFree:  500 kB\n"), unlimited);
}

// What is kept below a group's limit: 8 MiB and 1/64 of the limit.
TEST(Memory, MarginIsEightMibAndA64thOfTheLimit) {
  struct row {
    std::uint64_t limit, margin;
  };
  const row rows[] = {
      {0, 8388608},
      {63, 8388608},
      {64, 8388609},
      {16000000, 8388608 + 250000},
      {gib, 8388608 + 16777216},
      {9223372036854771712u, 8388608 + 144115188075855808u},
  };
  for (const row& r : rows) EXPECT_EQ(common::margin(r.limit), r.margin) << r.limit;
  // A 16 MB group with 4 MB used: what is left above the margin.
  EXPECT_EQ(common::headroom("16000000\n", "4000000\n", "", "inactive_file"), 3361392u);
}

TEST(Memory, StatValues) {
  const char* stat = "cache 401408\nrss 1794048\ninactive_file 122880\ntotal_inactive_file 9\n";
  struct row {
    const char* text;
    const char* key;
    std::uint64_t value;
  };
  const row rows[] = {
      {stat, "inactive_file", 122880},
      {stat, "total_inactive_file", 9},
      {stat, "rss", 1794048},
      {stat, "inactive", 0},
      {stat, "swap", 0},
      {"anon 5\ninactive_file x\n", "inactive_file", 0},
      {"inactive_file 77", "inactive_file", 77},
      {"", "inactive_file", 0},
  };
  for (const row& r : rows) EXPECT_EQ(common::stat_value(r.text, r.key), r.value) << r.key;
}

// A group may still take its limit less its usage (the page cache the kernel
// drops first not counted) less the margin; never less than nothing.
TEST(Memory, HeadroomOfOneGroup) {
  constexpr std::uint64_t mib = std::uint64_t{1} << 20;
  const std::uint64_t hundred = 100 * mib - common::margin(100 * mib);
  struct row {
    const char* limit;
    const char* usage;
    const char* stat;
    const char* key;
    std::uint64_t headroom;
  };
  const row rows[] = {
      // v2: memory.max, memory.current, inactive_file
      {"max\n", "123456\n", "", "inactive_file", unlimited},
      {"104857600\n", "0\n", "", "inactive_file", hundred},
      {"104857600\n", "31457280\n", "anon 1\ninactive_file 0\n", "inactive_file",
       hundred - 30 * mib},
      {"104857600\n", "31457280\n", "inactive_file 10485760\n", "inactive_file",
       hundred - 20 * mib},
      // v1: memory.limit_in_bytes, memory.usage_in_bytes, total_inactive_file
      {"104857600\n", "52428800\n", "inactive_file 52428800\ntotal_inactive_file 20971520\n",
       "total_inactive_file", hundred - 30 * mib},
      {"9223372036854771712\n", "5787648\n", "", "total_inactive_file",
       9223372036854771712u - 5787648 - common::margin(9223372036854771712u)},
      // at, past and just under the limit, and within the margin of it
      {"104857600\n", "104857600\n", "", "inactive_file", 0},
      {"104857600\n", "209715200\n", "", "inactive_file", 0},
      {"104857600\n", "104857599\n", "", "inactive_file", 0},
      {"104857600\n", "96000000\n", "", "inactive_file", 0},
      // cache beyond the usage (read at another moment) counts as all of it
      {"104857600\n", "1000\n", "inactive_file 5000\n", "inactive_file", hundred},
      // missing files: no limit is no headroom to keep; no usage is the limit alone
      {"", "5000\n", "", "inactive_file", unlimited},
      {"104857600\n", "", "", "inactive_file", hundred},
      {"104857600\n", "junk\n", "", "inactive_file", hundred},
  };
  for (const row& r : rows) {
    EXPECT_EQ(common::headroom(r.limit, r.usage, r.stat, r.key), r.headroom)
        << r.limit << " " << r.usage << " " << r.stat;
  }
}

// A group's headroom is the least on its way up to the root: a parent's
// usage counts the other groups below it. A level without the limit file, or
// with "max", sets none; a level without usage files is its limit alone.
TEST(Memory, GroupHeadroomIsTheLeastUpToTheRoot) {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("memory_test." + std::to_string(getpid()));
  std::filesystem::create_directories(root / "a/b/c");
  const auto write = [&](const char* dir, const char* file, const char* text) {
    std::ofstream(root / dir / file) << text;
  };
  constexpr std::uint64_t mib = std::uint64_t{1} << 20;
  const auto room = [](std::uint64_t limit, std::uint64_t used) {
    return limit - used - common::margin(limit);
  };
  write(".", "memory.max", "max\n");
  write("a", "memory.max", "1073741824\n");  // 1 GiB, 900 MiB used
  write("a", "memory.current", "943718400\n");
  write("a/b", "memory.max", "max\n");
  write("a/b", "memory.current", "1000\n");
  write("a/b/c", "memory.max", "524288000\n");  // 500 MiB, 100 MiB used, 40 of it cache
  write("a/b/c", "memory.current", "104857600\n");
  write("a/b/c", "memory.stat", "anon 62914560\ninactive_file 41943040\n");
  struct row {
    const char* path;
    std::uint64_t headroom;
  };
  const std::uint64_t a = room(1024 * mib, 900 * mib), c = room(500 * mib, 60 * mib);
  const row rows[] = {{"/a/b/c", std::min(a, c)}, {"/a/b", a},        {"/a", a},
                      {"/", unlimited},           {"/a/b/c/gone", a}, {"/elsewhere", unlimited}};
  for (const row& r : rows) {
    EXPECT_EQ(common::group_headroom(root.string(), r.path, common::v2_files), r.headroom)
        << r.path;
  }
  write("a", "memory.current", "104857600\n");  // now c's own limit is the nearest
  EXPECT_EQ(common::group_headroom(root.string(), "/a/b/c", common::v2_files), c);
  write(".", "memory.max", "1000\n");
  EXPECT_EQ(common::group_headroom(root.string(), "/a/b/c", common::v2_files), 0u);
  // The v1 names are read under v1.
  write("a/b", "memory.limit_in_bytes", "209715200\n");
  write("a/b", "memory.usage_in_bytes", "104857600\n");
  write("a/b", "memory.stat", "inactive_file 1\ntotal_inactive_file 20971520\n");
  EXPECT_EQ(common::group_headroom(root.string(), "/a/b/c", common::v1_files),
            room(200 * mib, 80 * mib));
  std::filesystem::remove_all(root);
}

// Every growth is taken from the budget: the first from a first grant of
// 1 MiB that reads nothing, the later ones from what the last look found,
// and a look happens whenever what is left does not cover a growth.
TEST(Memory, BudgetCountsEveryGrowth) {
  constexpr std::uint64_t kib = 1024, mib = kib * kib;
  struct step {
    std::uint64_t bytes;
    std::uint64_t figure;  // what a look would see now
    bool granted;
    int looks;  // looks so far
    std::uint64_t left;
  };
  struct run {
    const char* what;
    std::vector<step> steps;
  };
  const run runs[] = {
      {"a small input reads nothing",
       {{4 * kib, 0, true, 0, mib - 4 * kib},
        {mib - 5 * kib, 0, true, 0, kib},
        {kib, 0, true, 0, 0},  // the whole first grant
        {0, 0, true, 0, 0}}},
      {"one byte past the first grant looks",
       {{mib, 5 * mib, true, 0, 0}, {1, 5 * mib, true, 1, 5 * mib - 1}}},
      {"a growth larger than the first grant looks at once",
       {{mib + 1, 5 * mib, true, 1, 4 * mib - 1}}},
      // Small growths that together pass the figure: the blocks stay live, so
      // the next look sees less and refuses.
      {"small growths add up",
       {{512 * kib, 3 * mib, true, 0, 512 * kib},
        {512 * kib, 3 * mib, true, 0, 0},
        {512 * kib, 3 * mib, true, 1, 5 * 512 * kib},
        {512 * kib, 3 * mib, true, 1, 4 * 512 * kib},
        {512 * kib, 3 * mib, true, 1, 3 * 512 * kib},
        {512 * kib, 3 * mib, true, 1, 2 * 512 * kib},
        {512 * kib, 3 * mib, true, 1, 512 * kib},
        {512 * kib, 3 * mib, true, 1, 0},
        {512 * kib, 100 * kib, false, 2, 100 * kib},
        {100 * kib, 100 * kib, true, 2, 0},  // what the refusing look left covers a smaller one
        {1, 0, false, 3, 0}}},
      // Doublings under 1000 MiB, the old blocks freed: a look sees them back.
      {"doublings look once while they fit",
       {{32 * mib, 1000 * mib, true, 1, 968 * mib},
        {64 * mib, 900 * mib, true, 1, 904 * mib},
        {128 * mib, 900 * mib, true, 1, 776 * mib},
        {256 * mib, 900 * mib, true, 1, 520 * mib},
        {600 * mib, 700 * mib, true, 2, 100 * mib},
        {150 * mib, 90 * mib, false, 3, 90 * mib},
        {50 * mib, 90 * mib, true, 3, 40 * mib}}},
      {"no figure known: the allocator decides", {{unlimited, unlimited, true, 1, 0}}},
  };
  for (const run& r : runs) {
    common::budget b;
    int looks = 0;
    for (const step& s : r.steps) {
      const bool granted = common::take(b, s.bytes, [&] {
        ++looks;
        return s.figure;
      });
      EXPECT_EQ(granted, s.granted) << r.what << ": " << s.bytes;
      EXPECT_EQ(looks, s.looks) << r.what << ": " << s.bytes;
      EXPECT_EQ(b.left, s.left) << r.what << ": " << s.bytes;
    }
  }
}

// What a step's dropped copies took comes back, up to `unlimited`.
TEST(Memory, GiveBackReturnsWhatWasTaken) {
  common::budget b{100};
  ASSERT_TRUE(common::take(b, 60, [] { return std::uint64_t{0}; }));
  common::give_back(b, 60);
  EXPECT_EQ(b.left, 100u);
  b.left = unlimited - 5;
  common::give_back(b, 10);
  EXPECT_EQ(b.left, unlimited);
}

// room asks for twice the capacity, or when that is refused an eighth more
// (at least what is needed) from the figure the refusal looked up; when
// neither fits (a second look) it throws std::bad_alloc and leaves the
// container as it was.
TEST(Memory, RoomAsksForTwiceOrAnEighthMore) {
  struct row {
    std::size_t had, n;
    std::uint64_t figure;  // bytes a look grants
    std::size_t capacity;  // 0: std::bad_alloc
    int looks;
  };
  const row rows[] = {
      {800, 801, 1600, 1600, 1},
      {800, 801, 1599, 900, 1},
      {800, 801, 900, 900, 1},
      {800, 801, 899, 0, 2},
      {800, 2000, 2000, 2000, 1},
      {800, 2000, 1999, 0, 2},
      {800, 800, 0, 800, 0},
      {0, 5, 5, 5, 1},
      {7, 8, 8, 8, 1},
  };
  for (const row& r : rows) {
    std::vector<char> v(r.had, 'x');
    v.shrink_to_fit();
    ASSERT_EQ(v.capacity(), r.had);
    common::budget b{0};
    int looks = 0;
    const auto look = [&] {
      ++looks;
      return r.figure;
    };
    if (r.capacity == 0) {
      EXPECT_THROW(common::room(v, r.n, b, look), std::bad_alloc) << r.had << " " << r.n;
      EXPECT_EQ(v.capacity(), r.had);
    } else {
      common::room(v, r.n, b, look);
      EXPECT_EQ(v.capacity(), r.capacity) << r.had << " " << r.n << " " << r.figure;
    }
    EXPECT_EQ(v, std::vector<char>(r.had, 'x'));
    EXPECT_EQ(looks, r.looks) << r.had << " " << r.n << " " << r.figure;
  }
  // The bytes asked for are the elements' size times their count.
  std::vector<std::uint32_t> w(100, 7);
  w.shrink_to_fit();
  common::budget b{0};
  common::room(w, 101, b, [] { return std::uint64_t{799}; });
  EXPECT_EQ(w.capacity(), 112u);
  EXPECT_EQ(b.left, 799u - 448);
  EXPECT_THROW(common::room(w, 113, b, [] { return std::uint64_t{503}; }), std::bad_alloc);
}

// common::read_all: a pipe's bytes come a read at a time into room that
// doubles as it fills:
// 32 MiB handed over 4 KiB at a time take seven blocks of a MiB or more (1,
// 2, ... 64 MiB, the last for the read that sees the end), not one for each
// read, so that the copies come to fewer bytes than the input.
TEST(Memory, AWholeReadOfAPipeGrowsByDoubling) {
  std::string text(std::size_t{32} << 20, 'a');
  for (std::size_t i = 0; i < text.size(); i += 4093) text[i] = static_cast<char>('0' + i % 10);
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  std::thread writer([&] {
    for (std::size_t at = 0; at < text.size();) {
      const ssize_t put =
          ::write(fds[1], text.data() + at, std::min<std::size_t>(4096, text.size() - at));
      if (put <= 0) break;
      at += static_cast<std::size_t>(put);
    }
    ::close(fds[1]);
  });
  std::string got;
  large_blocks = 0;
  counting = true;
  const int error = common::read_all(fds[0], got);
  counting = false;
  writer.join();
  ::close(fds[0]);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(got.size(), text.size());
  EXPECT_TRUE(got == text);
  EXPECT_LE(large_blocks.load(), 7);
}

// The process's own budget: more than any machine has is refused.
TEST(Memory, RoomAndNeedRefuseWhatNoMachineHas) {
  std::string s(100, 'x');
  s.shrink_to_fit();
  const std::size_t had = s.capacity();
  common::room(s, had);
  EXPECT_EQ(s.capacity(), had);
  common::room(s, had + 1);
  EXPECT_GE(s.capacity(), 2 * had);
  EXPECT_EQ(s, std::string(100, 'x'));
  std::vector<std::uint64_t> huge;
  EXPECT_THROW(common::room(huge, std::size_t{1} << 60), std::bad_alloc);
  EXPECT_THROW(common::room(huge, huge.max_size() + 1), std::bad_alloc);
  EXPECT_EQ(huge.capacity(), 0u);
  EXPECT_THROW(common::need(unlimited / 2), std::bad_alloc);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool address_sanitizer = true;
#else
constexpr bool address_sanitizer = false;
#endif

// The reader sees limits set on the process, and the least of them decides
// whether a size fits.
TEST(Memory, ReaderSeesTheProcessLimits) {
  if (address_sanitizer) GTEST_SKIP() << "the address sanitizer cannot run under an address limit";
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // Below any hard limit already set, and far above what the child uses.
    rlimit as{}, data{};
    getrlimit(RLIMIT_AS, &as);
    getrlimit(RLIMIT_DATA, &data);
    as.rlim_cur = std::min<rlim_t>(as.rlim_max, 64 * gib);
    data.rlim_cur = std::min<rlim_t>(data.rlim_max, as.rlim_cur - gib);
    const bool set = setrlimit(RLIMIT_AS, &as) == 0 && setrlimit(RLIMIT_DATA, &data) == 0;
    const common::memory_figures f = common::read_memory_figures();
    // Less what is mapped already, which is far less than a GiB.
    const bool good = set && f.address_space < as.rlim_cur && f.address_space > as.rlim_cur - gib &&
                      f.data < data.rlim_cur && f.data > data.rlim_cur - gib && f.available > 0 &&
                      f.available != unlimited && common::usable(f) <= data.rlim_cur &&
                      common::fits(1, 1 << 20) && !common::fits(2, data.rlim_cur / 2 + 1);
    _exit(good ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
