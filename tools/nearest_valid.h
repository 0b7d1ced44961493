// The validator of nearest inputs: a count and exactly that many points of
// 32-bit decimal coordinates. Linear in the input; every generator mode's
// output passes it in the tests.
#pragma once

#include <charconv>
#include <cstdint>
#include <sstream>
#include <string>

namespace tools {

// Well-formed: a count n >= 0, then exactly 2n coordinates, every number a
// decimal integer (optional '-') that fits in 32 bits, separated by
// whitespace.
inline std::string nearest_valid(const std::string& input) {
  std::istringstream in(input);
  in.exceptions(std::ios_base::badbit);  // memory running out is no verdict
  std::string token;
  auto number = [&](std::int32_t& v) {
    auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), v);
    return ec == std::errc() && end == token.data() + token.size();
  };
  std::int32_t n = 0, v = 0;
  if (!(in >> token)) return "no count";
  if (!number(n)) return "the count '" + token + "' is not a 32-bit integer";
  if (n < 0) return "the count " + token + " is negative";
  for (std::int64_t k = 0; k < 2 * std::int64_t{n}; ++k) {
    if (!(in >> token)) return "the input ends after " + std::to_string(k) + " coordinates";
    if (!number(v))
      return "coordinate " + std::to_string(k + 1) + " '" + token + "' is not a 32-bit integer";
  }
  if (in >> token) return "more than 2n coordinates";
  return "";
}

}  // namespace tools
