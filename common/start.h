// The start of every program's main: the standard streams as bytes (binary
// mode on Windows) and apart from C's stdio, standard input tied to standard
// output or not as the program needs, a write past the file-size limit a failed write
// (SIGXFSZ ignored), --help or --version as the first argument answered. Constant time.
// Status: tests/cases/programs.cases (--help, --version, other arguments), limits.cases.
#pragma once

#include <csignal>
#include <iostream>
#include <string_view>

#include "common/guard.h"
#include "common/input.h"
#include "common/version.h"

namespace common {

// A program as its --help tells it.
struct program {
  const char* name;   // for the usage and version lines and the refusals
  const char* about;  // what it reads and writes, its task's (TASK.h)
  const char* way;    // how this program of the two answers
  bool tied;          // each answer is out before the next read waits
};

// Sets up the streams for p; -1 when p is to run on common::standard_input(),
// else the exit status of the request answered: 0, or 1 when it could not be
// written (one line on standard error, as the programs say it). Arguments
// after the first, or a first one that is no request, are ignored.
inline int start(int argc, char** argv, const program& p) {
#ifdef SIGXFSZ
  // Past the file-size limit (ulimit -f) a write then fails with EFBIG and
  // is refused as any failed write is, where the signal would end the
  // program without its line.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  binary_streams();
  std::ios::sync_with_stdio(false);
  std::istream& in = standard_input();
  in.tie(p.tied ? &std::cout : nullptr);
  if (argc < 2) return -1;
  const std::string_view first = argv[1];
  if (first != "--help" && first != "--version") return -1;
  return guard(in, std::cout, std::cerr, p.name, "the help", [&] {
    if (first == "--help") {
      std::cout << "usage: " << p.name << " [--help | --version] < INPUT\n"
                << p.about << p.way
                << "exit status: 0 answered, 1 not answered (one line on standard error)\n";
    } else {
      std::cout << p.name << ' ' << version << '\n';
    }
    return 0;
  });
}

// A stream function: a program's whole run over its three streams.
using stream_function = int (*)(std::istream& in, std::ostream& out, std::ostream& err);

// A program's whole main: the start, then `body` on the standard streams
// unless a request was answered.
inline int run(int argc, char** argv, const program& p, stream_function body) {
  const int asked = start(argc, argv, p);
  return asked >= 0 ? asked : body(standard_input(), std::cout, std::cerr);
}

}  // namespace common
