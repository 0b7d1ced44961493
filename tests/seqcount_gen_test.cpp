// What each seqcount generator mode promises, over many seeds and sizes
// (plain loops, so that every build runs them), with the pattern word of
// seqcount/pattern.h as the oracle; and the sink's blocks written to a
// descriptor are the bytes collected in a string.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "seqcount/pattern.h"
#include "tools/io.h"
#include "tools/seqcount/gen.h"
#include "tools/task.h"

namespace {

// The alphabet holds no letter, so that every letter is the pattern word's.
constexpr std::string_view alphabet = "#0\x01\xff";

std::string input(std::uint64_t seed, int size, const char* mode, std::string_view a = alphabet) {
  tools::rng r(seed);
  return tools::generate(tools::seqcount_gen, r, {size, std::string(a), mode});
}

// The token before the line feed, which must end the input; the sizes run
// over several pattern lengths.
std::string token(const std::string& in, int size) {
  EXPECT_EQ(in.size(), static_cast<std::size_t>(size) + 1);
  EXPECT_EQ(in.back(), '\n');
  return in.substr(0, in.size() - 1);
}

bool drawn(char c) { return alphabet.find(c) != std::string_view::npos; }

TEST(Gen, PatternLettersAreThoseOfBuildPattern) {
  for (std::size_t n : {0u, 1u, 3u, 4u, 7u, 8u, 100u, 5099u, 65535u, 65536u, 1u << 20}) {
    const std::string w = seqcount::buildPattern(n);
    ASSERT_EQ(tools::internal::pattern_length(static_cast<std::uint32_t>(n)), w.size()) << n;
    for (std::size_t j = 0; j < w.size(); ++j) {
      ASSERT_EQ(tools::internal::pattern_letter(static_cast<std::uint32_t>(j)), w[j]) << j;
    }
  }
  for (std::uint32_t n : {(1u << 26) - 1, 1u << 26, 2147483647u}) {
    EXPECT_EQ(tools::internal::pattern_length(n), (1u << 26) - 1) << n;
  }
}

TEST(Gen, UniformIsSizeAlphabetBytesThenALineFeed) {
  for (std::uint64_t seed = 0; seed < 300; ++seed) {
    const int size = static_cast<int>(seed % 90);
    for (const std::string_view a : {alphabet, std::string_view("z")}) {
      for (const char c : token(input(seed, size, "uniform", a), size)) {
        ASSERT_NE(a.find(c), std::string_view::npos) << "seed " << seed;
      }
    }
  }
}

TEST(Gen, PatternIsTheRepeatedWordWithSomeBytesReplacedByAlphabetBytes) {
  for (std::uint64_t seed = 0; seed < 300; ++seed) {
    const int size = static_cast<int>(seed % 3 == 0 ? seed * 7 : seed % 40);
    const std::string w = seqcount::buildPattern(static_cast<std::size_t>(size));
    const std::string s = token(input(seed, size, "pattern"), size);
    std::size_t replaced = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (drawn(s[i])) {
        ++replaced;
      } else {
        ASSERT_EQ(s[i], w[i % w.size()]) << "seed " << seed << ", index " << i;
      }
    }
    // About one byte in eight is drawn.
    if (size >= 64) {
      EXPECT_LT(replaced, s.size() / 2) << "seed " << seed;
    }
  }
}

TEST(Gen, WordLeavesAPrefixOfTheWordOnceTheInsertedBytesAreRemoved) {
  for (std::uint64_t seed = 0; seed < 300; ++seed) {
    const int size = static_cast<int>(seed % 3 == 0 ? seed * 7 : seed % 40);
    const std::string w = seqcount::buildPattern(static_cast<std::size_t>(size));
    std::string kept;
    for (const char c : token(input(seed, size, "word"), size)) {
      if (!drawn(c)) kept += c;
    }
    ASSERT_LE(kept.size(), w.size());
    EXPECT_EQ(kept, w.substr(0, kept.size())) << "seed " << seed;
    if (size >= 64) {
      EXPECT_GT(kept.size(), static_cast<std::size_t>(size) / 2) << "seed " << seed;
    }
  }
}

// The blocks a descriptor gets are the bytes a string collects, over inputs
// of many blocks and a last one that is partly full.
TEST(Sink, ADescriptorGetsTheBytesAStringCollects) {
  for (const int size : {0, 65535, 65536, 300001}) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    tools::rng r(9);
    tools::sink s;
    tools::stream(s, fileno(file));
    tools::seqcount_gen(r, {size, "ab", "pattern"}, s);
    tools::flush(s);
    EXPECT_TRUE(tools::ok(s));
    std::string written;
    ASSERT_EQ(::lseek(fileno(file), 0, SEEK_SET), 0);
    ASSERT_EQ(tools::read_all(fileno(file), written), 0);
    std::fclose(file);
    EXPECT_EQ(written, input(9, size, "pattern", "ab")) << "size " << size;
  }
}

}  // namespace
