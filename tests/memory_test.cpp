#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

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

// A group's limit is the least on its way up to the root; a level without
// the file, or with "max", sets none.
TEST(Memory, GroupLimitIsTheLeastUpToTheRoot) {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("memory_test." + std::to_string(getpid()));
  std::filesystem::create_directories(root / "a/b/c");
  const auto limit = [&](const char* dir, const char* text) {
    std::ofstream(root / dir / "memory.max") << text;
  };
  limit(".", "max\n");
  limit("a", "3000\n");
  limit("a/b", "max\n");
  limit("a/b/c", "5000\n");
  struct row {
    const char* path;
    std::uint64_t limit;
  };
  const row rows[] = {{"/a/b/c", 3000}, {"/a/b", 3000},        {"/a", 3000},
                      {"/", unlimited}, {"/a/b/c/gone", 3000}, {"/elsewhere", unlimited}};
  for (const row& r : rows) {
    EXPECT_EQ(common::group_limit(root.string(), r.path, "memory.max"), r.limit) << r.path;
  }
  limit(".", "1000\n");
  EXPECT_EQ(common::group_limit(root.string(), "/a/b/c", "memory.max"), 1000u);
  std::filesystem::remove_all(root);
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
    const bool good = set && f.address_space == as.rlim_cur && f.data == data.rlim_cur &&
                      f.physical > 0 && f.physical != unlimited &&
                      common::usable(f) <= data.rlim_cur && common::fits(1, 1 << 20) &&
                      !common::fits(2, data.rlim_cur / 2 + 1);
    _exit(good ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
