#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "common/scan.h"

namespace {

// What one extraction gave: whether it succeeded and the value it left.
struct got {
  bool ok;
  std::string value;
  bool operator==(const got&) const = default;
};

enum kind { integer, token, character };

// One extraction through the one reading function, from either source.
template <class source>
got take(source& in, kind k) {
  std::int32_t v = 77;
  std::string t = "untouched";
  char c = '#';
  switch (k) {
    case integer:
      return {common::get(in, v), std::to_string(v)};
    case token:
      return {common::get(in, t), t};
    case character:
      return {common::get(in, c), std::string(1, c)};
  }
  return {};
}

// A stream buffer that shows its text `width` bytes at a time, as a pipe
// shows a program its input, so that a token may straddle what the scanner
// sees at once and the in-place read must leave it to the bytewise one.
struct pieces : std::streambuf {
  std::string text;
  std::size_t width, shown = 0;
  pieces(std::string t, std::size_t w) : text(std::move(t)), width(w) { show(); }
  void show() {
    char* const at = text.data() + shown;
    shown += std::min(width, text.size() - shown);
    setg(at, at, text.data() + shown);
  }
  int_type underflow() override {
    if (shown == text.size()) return traits_type::eof();
    show();
    return traits_type::to_int_type(*gptr());
  }
};

std::vector<got> by_scanner(const std::string& input, const std::vector<kind>& kinds,
                            std::size_t width) {
  pieces buf(input, width);
  std::istream in(&buf);
  common::scanner s = common::make_scanner(in);
  std::vector<got> out;
  for (kind k : kinds) out.push_back(take(s, k));
  return out;
}

std::vector<got> by_stream(const std::string& input, const std::vector<kind>& kinds) {
  std::istringstream in(input);
  std::vector<got> out;
  for (kind k : kinds) out.push_back(take(in, k));
  return out;
}

TEST(Scanner, IntegersAsExtraction) {
  struct row {
    const char* input;
    bool ok;
    std::int32_t value;
  };
  const row rows[] = {
      {"42", true, 42},
      {"  \t\r\n\v\f-17 ", true, -17},
      {"+5", true, 5},
      {"-0", true, 0},
      {"0007x", true, 7},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"2147483648", false, 2147483647},
      {"-2147483649", false, -2147483647 - 1},
      {"99999999999999999999999", false, 2147483647},
      {"-", false, 0},
      {"+-1", false, 0},
      {"abc", false, 0},
      {"", false, 77},
      {"   ", false, 77},
  };
  const std::size_t widths[] = {1, 2, 3, 5, 1000};
  for (const row& r : rows) {
    for (const std::size_t width : widths) {
      pieces buf(r.input, width);
      std::istream in(&buf);
      common::scanner s = common::make_scanner(in);
      std::int32_t v = 77;
      EXPECT_EQ(common::read(s, v), r.ok) << '"' << r.input << "\" by " << width;
      EXPECT_EQ(v, r.value) << '"' << r.input << "\" by " << width;
    }
  }
}

// The in-place read looks at most 1 MiB into the buffer: whitespace that
// runs past that, or a number it cuts, is read the bytewise way.
TEST(Scanner, NumbersPastAMebibyteOfWhitespace) {
  const std::size_t mebibyte = std::size_t{1} << 20;
  for (const std::size_t pad : {mebibyte - 3, mebibyte, mebibyte + 5}) {
    std::istringstream in(std::string(pad, ' ') + "123456 7");
    common::scanner s = common::make_scanner(in);
    std::int32_t a = 0, b = 0;
    EXPECT_TRUE(common::read(s, a) && common::read(s, b)) << pad;
    EXPECT_EQ(a, 123456) << pad;
    EXPECT_EQ(b, 7) << pad;
  }
}

TEST(Scanner, FailureStopsLaterReads) {
  std::istringstream in("x 5");
  common::scanner s = common::make_scanner(in);
  std::int32_t v = 1;
  EXPECT_FALSE(common::read(s, v));
  std::string t;
  EXPECT_FALSE(common::read(s, t));
  EXPECT_FALSE(common::read(s, v));
}

// Any bytes drawn from digits, signs, whitespace, letters and high bytes, and
// any sequence of extractions: the scanner leaves what the stream leaves.
RC_GTEST_PROP(Scanner, AgreesWithFormattedExtraction, ()) {
  const std::string alphabet = std::string("0123456789+- \t\n\r\vab_?\xff\x01", 23);
  const std::string input = *rc::gen::container<std::string>(rc::gen::elementOf(alphabet));
  const std::vector<kind> kinds =
      *rc::gen::container<std::vector<kind>>(rc::gen::element(integer, token, character));
  const std::size_t width = *rc::gen::inRange<std::size_t>(1, input.size() + 2);
  RC_ASSERT(by_scanner(input, kinds, width) == by_stream(input, kinds));
}

RC_GTEST_PROP(Scanner, AgreesOnLongNumbers, ()) {
  const std::string digits = *rc::gen::container<std::string>(
      *rc::gen::inRange<std::size_t>(1, 25), rc::gen::elementOf(std::string("0123456789")));
  const std::string sign = *rc::gen::element<std::string>("", "-", "+");
  const std::string input = sign + digits + " 3";
  const std::vector<kind> kinds{integer, integer};
  const std::size_t width = *rc::gen::inRange<std::size_t>(1, input.size() + 2);
  RC_ASSERT(by_scanner(input, kinds, width) == by_stream(input, kinds));
}

// A token's head holds its first `keep` bytes, its length is the whole
// token's, and the input goes on after the token, as extraction leaves it.
RC_GTEST_PROP(Scanner, HeadIsThePrefixOfTheExtractedToken, ()) {
  const std::string alphabet = std::string("0123ab \t\n\xff", 10);
  const std::string input = *rc::gen::container<std::string>(rc::gen::elementOf(alphabet));
  const std::size_t keep = *rc::gen::inRange<std::size_t>(0, 6);
  std::istringstream stream(input), scanned(input);
  std::string whole = "untouched", head = "untouched";
  stream >> whole;
  common::scanner s = common::make_scanner(scanned);
  const std::size_t length = common::read_head(s, head, keep);
  if (!stream) {
    RC_ASSERT(length == 0u);
    RC_ASSERT(head.empty());
  } else {
    RC_ASSERT(length == whole.size());
    RC_ASSERT(head == whole.substr(0, keep));
  }
  RC_ASSERT(take(s, token) == take(stream, token));
}

}  // namespace
