#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "common/memory.h"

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
        << r.f.physical << " " << r.f.address_space << " " << r.f.data << " " << r.f.group;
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

// The budget looks at the figures only for growths past the threshold that
// it does not already cover, and each look replaces what was left.
TEST(Memory, BudgetLooksOnlyWhenItMust) {
  constexpr std::uint64_t mib = std::uint64_t{1} << 20;
  struct step {
    std::uint64_t bytes;
    std::uint64_t figure;  // what a look would see now
    bool granted;
    int looks;  // looks so far
    std::uint64_t left;
  };
  // Doublings from 32 MiB under 1000 MiB, then memory freed and taken anew.
  const step steps[] = {
      {mib, 1000 * mib, true, 0, 0},       // small, and nothing large yet: never a look
      {16 * mib, 1000 * mib, true, 0, 0},  // the threshold itself
      {32 * mib, 1000 * mib, true, 1, 968 * mib},
      {64 * mib, 900 * mib, true, 1, 904 * mib},  // covered: no look
      {128 * mib, 900 * mib, true, 1, 776 * mib},
      {256 * mib, 900 * mib, true, 1, 520 * mib},
      {mib, 900 * mib, true, 1, 519 * mib},        // small ones are taken too
      {600 * mib, 700 * mib, true, 2, 100 * mib},  // not covered: look, and it fits
      {150 * mib, 90 * mib, false, 3, 90 * mib},   // a fresh look says no
      {50 * mib, 90 * mib, true, 3, 40 * mib},     // what is left covers a smaller one
      {16 * mib, 10 * mib, true, 3, 24 * mib},
      {16 * mib, 10 * mib, true, 3, 8 * mib},
      {16 * mib, 10 * mib, false, 4, 10 * mib},  // small, but past what is left: a look says no
      {unlimited, unlimited, true, 5, 0},        // no figure known: the allocator decides
  };
  common::budget b;
  int looks = 0;
  for (const step& s : steps) {
    const bool granted = common::take(b, s.bytes, [&] {
      ++looks;
      return s.figure;
    });
    EXPECT_EQ(granted, s.granted) << s.bytes;
    EXPECT_EQ(looks, s.looks) << s.bytes;
    EXPECT_EQ(b.left, s.left) << s.bytes;
  }
}

// room grows by doubling while that fits, by an eighth near the limit, and
// throws std::bad_alloc, the container untouched, when neither fits.
TEST(Memory, RoomGrowsOnlyWhatFits) {
  std::string s(100, 'x');
  s.shrink_to_fit();
  const std::size_t had = s.capacity();
  common::room(s, had);
  EXPECT_EQ(s.capacity(), had);
  common::room(s, had + 1);
  EXPECT_GE(s.capacity(), 2 * had);
  EXPECT_EQ(s, std::string(100, 'x'));
  std::vector<int> v(3, 7);
  common::room(v, 1000);
  EXPECT_EQ(v.capacity(), 1000u);
  EXPECT_EQ(v, std::vector<int>(3, 7));
  // More than any machine has.
  std::vector<std::uint64_t> huge;
  EXPECT_THROW(common::room(huge, std::size_t{1} << 60), std::bad_alloc);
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
                      f.data < data.rlim_cur && f.data > data.rlim_cur - gib && f.physical > 0 &&
                      f.physical != unlimited && common::usable(f) <= data.rlim_cur &&
                      common::fits(1, 1 << 20) && !common::fits(2, data.rlim_cur / 2 + 1);
    _exit(good ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
