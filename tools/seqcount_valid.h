// The validator of seqcount inputs: whether an input is what a judge would
// give (one token). Linear in the input; the generator's output passes it in
// the tests.
#pragma once

#include <sstream>
#include <string>

namespace tools {

// Well-formed: exactly one token (anything is a token that holds no
// whitespace), of any length.
inline std::string seqcount_valid(const std::string& input) {
  std::istringstream in(input);
  in.exceptions(std::ios_base::badbit);  // memory running out is no verdict
  std::string token, extra;
  if (!(in >> token)) return "no token";
  if (in >> extra) return "more than one token";
  return "";
}

}  // namespace tools
