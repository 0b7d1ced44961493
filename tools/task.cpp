// Running a stream function on an input held in memory: the input read in
// place, each output gathered in a string whose growth is granted first.
#include <istream>
#include <ostream>
#include <streambuf>
#include <string>

#include "common/memory.h"
#include "tools/task.h"

namespace tools {

namespace {

// Appends every byte written to `to`, each growth granted by the process's
// memory budget (common::room throws std::bad_alloc otherwise, which the
// stream passes on to the program's guard).
struct gathered : std::streambuf {
  std::string& to;
  explicit gathered(std::string& text) : to(text) {}
  std::streamsize xsputn(const char* bytes, std::streamsize n) override {
    common::room(to, to.size() + static_cast<std::size_t>(n));
    to.append(bytes, static_cast<std::size_t>(n));
    return n;
  }
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    xsputn(&byte, 1);
    return c;
  }
};

// Room on standard error for a refusal's line before the run, so that the
// line is written even where memory ran out.
constexpr std::size_t err_room = 1024;

}  // namespace

run_result run(program p, const std::string& input) {
  run_result r;
  common::room(r.err, err_room);
  internal::held from(input);
  gathered out_buffer(r.out), err_buffer(r.err);
  std::istream in(&from);
  std::ostream out(&out_buffer), err(&err_buffer);
  r.status = p(in, out, err);
  return r;
}

}  // namespace tools
