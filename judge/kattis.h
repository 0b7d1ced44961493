// The fronts a judge runs, in the package format's protocol: a validator exits
// 42 to accept, 43 to reject with one line why (an input validator's on standard
// error, an output validator's in FEEDBACK_DIR/judgemessage.txt); any other status, a read
// error's or memory's too, is a judging error. read(2), each growth granted by common::room.
// Status: tests/cases/judge.cases, limits.cases, tests/judge_test.cpp, tests/cgroup.sh.
#pragma once

#include <fcntl.h>

#include <iostream>
#include <new>
#include <stdexcept>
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

// The input validator `name`: `valid` returns an empty string for a
// well-formed input, otherwise its first violation. Memory that runs out
// while the input is read or while it is validated (a model of its text) is
// a judging error as a read error is: "NAME: out of memory for the input".
inline int validate_input(const char* name, std::string (*valid)(const std::string&)) {
  common::binary_streams();
  try {
    std::string input;
    if (const int error = common::read_all(0, input); error != 0) {
      common::cannot(std::cerr, name, "cannot read standard input", error);
      return failed;
    }
    const std::string why = valid(input);
    if (why.empty()) return accept;
    std::cerr << why << "\n";
    return reject;
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {  // a size no allocation could ever give
  }
  // The input is gone by now, and the line allocates nothing.
  common::out_of_memory(std::cerr, name, "the input");
  return failed;
}

}  // namespace judge
