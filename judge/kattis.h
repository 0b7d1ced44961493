// The fronts a judge runs, in the problem package format's protocol: a
// validator exits 42 to accept and 43 to reject, and says why in one line
// (an input validator on standard error, an output validator in
// FEEDBACK_DIR/judgemessage.txt). Reading is linear in the input.
// Status: the judge.* tool cases in tests/CMakeLists.txt.
#pragma once

#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace judge {

inline constexpr int accept = 42, reject = 43;

// Standard input byte for byte: a Windows build would otherwise read "\r\n"
// as "\n" and let it pass.
inline void binary_stdin() {
#ifdef _WIN32
  _setmode(_fileno(stdin), _O_BINARY);
#endif
}

// All of standard input, byte for byte.
inline std::string read_stdin() {
  binary_stdin();
  return std::string(std::istreambuf_iterator<char>(std::cin), {});
}

// The input validator: `valid` returns an empty string for a well-formed
// input, otherwise its first violation.
inline int validate_input(std::string (*valid)(const std::string&)) {
  const std::string why = valid(read_stdin());
  if (why.empty()) return accept;
  std::cerr << why << "\n";
  return reject;
}

}  // namespace judge
