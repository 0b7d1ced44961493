// The fronts a judge runs, in the package format's protocol: a validator exits
// 42 to accept, 43 to reject with one line why (an input validator's on standard
// error, an output validator's in FEEDBACK_DIR/judgemessage.txt); any other status,
// a read error's too, is a judging error. read(2) (common/input.h), linear. Status:
// the judge.* tool cases in tests/CMakeLists.txt, the edge tables in tests/judge_test.cpp.
#pragma once

#include <fcntl.h>

#include <cerrno>
#include <ios>
#include <iostream>
#include <new>
#include <string>

#include "common/guard.h"
#include "common/input.h"

#ifdef _WIN32
#include <io.h>
#endif

namespace judge {

inline constexpr int accept = 42, reject = 43, failed = 1;

// A file opened for reading by its descriptor, bytes as they are; -1 and
// errno when it cannot be opened.
inline int open_file(const char* path) {
#ifdef _WIN32
  return ::_open(path, _O_RDONLY | _O_BINARY);
#else
  return ::open(path, O_RDONLY | O_CLOEXEC);
#endif
}

// Appends the rest of `in` to `bytes`; a failed read throws
// std::ios_base::failure (common/input.h), never ends it early.
inline void read_all(std::streambuf& in, std::string& bytes) {
  char block[1 << 16];
  for (std::streamsize got; (got = in.sgetn(block, sizeof block)) > 0;) {
    bytes.append(block, static_cast<std::size_t>(got));
  }
}

// The input validator `name`: `valid` returns an empty string for a
// well-formed input, otherwise its first violation.
inline int validate_input(const char* name, std::string (*valid)(const std::string&)) {
  common::binary_streams();
  std::string input;
  try {
    common::fdbuf in(0);
    read_all(in, input);
  } catch (const std::ios_base::failure& e) {
    common::cannot(std::cerr, name, "cannot read standard input", common::reason_of(e));
    return failed;
  } catch (const std::bad_alloc&) {
    common::out_of_memory(std::cerr, name, "the input");
    return failed;
  }
  const std::string why = valid(input);
  if (why.empty()) return accept;
  std::cerr << why << "\n";
  return reject;
}

}  // namespace judge
