// The one way a stream function ends when the machine fails it: an allocation
// that cannot be made, a read the system refuses (not the end of the input) or
// a write that does not reach the output each become one line on `err` naming
// the program and the cause, and status 1, never an abort. Free on the way through.
// Status: tests/guard_test.cpp (Guard.*, Faults.*: each stream failed in turn).
#pragma once

#include <cassert>
#include <cerrno>
#include <cstring>
#include <ios>
#include <istream>
#include <new>
#include <ostream>
#include <stdexcept>
#include <system_error>

#include "common/print.h"

namespace common {

namespace internal {

inline void say(std::ostream& err, const char* text) {
  err.write(text, static_cast<std::streamsize>(std::strlen(text)));
}

// `what` is a name ("the text") or writes one to the stream it is given.
inline void name(std::ostream& err, const char* what) { say(err, what); }
template <class describe>
void name(std::ostream& err, const describe& what) {
  what(err);
}

}  // namespace internal

// The refusal of something that does not fit: "PROGRAM: out of memory for
// WHAT". It writes piecewise and allocates nothing, so it works when memory
// has run out.
template <class describe>
int out_of_memory(std::ostream& err, const char* program, const describe& what) {
  internal::say(err, program);
  internal::say(err, ": out of memory for ");
  internal::name(err, what);
  err.put('\n');
  err.flush();
  return 1;
}

// The refusal of a read or write the system failed: "PROGRAM: WHAT: REASON",
// as "nearest: cannot read standard input: Is a directory". It allocates
// nothing.
inline void cannot(std::ostream& err, const char* program, const char* what, int reason) {
  internal::say(err, program);
  internal::say(err, ": ");
  internal::say(err, what);
  internal::say(err, ": ");
  internal::say(err, std::strerror(reason));
  err.put('\n');
  err.flush();
}

// The system's reason for a failed read or write: the error code the buffer
// raised it with (common/input.h's and the file buffers' own), else errno as
// the failed call left it, else EIO.
inline int reason_of(const std::ios_base::failure& failure) {
  const std::error_code code = failure.code();
  if (code.value() != 0 &&
      (code.category() == std::generic_category() || code.category() == std::system_category())) {
    return code.value();
  }
  return errno != 0 ? errno : EIO;
}

// Runs body() (it returns the exit status) with `in` and `out` throwing on a
// failed read or write, flushes `out`, and answers a failure as above.
// With the exceptions on, extraction passes on a failure of the buffer
// (a read error, a failed allocation) that it would otherwise take for the
// end of the input, and a write fails at once. `pending` holds answers the body has made but not
// yet handed to `out`: when the body fails for want of memory or of input they still go out, before
// the refusal; on a failed write nothing more is written to `out`. The streams come with no
// exceptions set, and leave so.
template <class describe, class work>
int guard(std::istream& in, std::ostream& out, std::ostream& err, const char* program,
          const describe& what, work body, printer* pending = nullptr) {
  assert(in.exceptions() == std::ios_base::goodbit && out.exceptions() == std::ios_base::goodbit);
  enum { memory, reading, writing } cause = memory;
  int reason = 0;
  try {
    in.exceptions(std::ios_base::badbit);
    out.exceptions(std::ios_base::badbit);
    errno = 0;  // a reason left from before the run explains none of its failures
    const int status = body();
    out.flush();
    in.exceptions(std::ios_base::goodbit);
    out.exceptions(std::ios_base::goodbit);
    return status;
  } catch (const std::bad_alloc&) {
    cause = memory;
  } catch (const std::length_error&) {  // a size no allocation could ever give
    cause = memory;
  } catch (const std::ios_base::failure& failure) {
    reason = reason_of(failure);
    cause = out.bad() ? writing : reading;
  }
  if (cause != writing) {
    try {
      if (pending != nullptr) flush(*pending);
      out.flush();
    } catch (const std::ios_base::failure&) {
      // The answers are lost as well; the line names the first cause.
    }
  }
  in.exceptions(std::ios_base::goodbit);
  out.exceptions(std::ios_base::goodbit);
  // Writing to err would otherwise flush an output it is tied to once more.
  std::ostream* const tied = err.tie(nullptr);
  if (cause == memory) {
    out_of_memory(err, program, what);
  } else {
    cannot(err, program,
           cause == writing ? "cannot write standard output" : "cannot read standard input",
           reason);
  }
  err.tie(tied);
  return 1;
}

}  // namespace common
