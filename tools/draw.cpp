// contest-draw: an SVG (or PNG) picture of a task's input for people to look at: the
// points of a nearest input with each one's match, or the starting text of a
// textpos input with its positions and word numbers.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "tools/draw_list.h"
#include "tools/io.h"
#include "tools/options.h"
#include "tools/svg.h"
#include "tools/version.h"

extern char** environ;

namespace {

constexpr std::string_view synopsis = "contest-draw TASK INPUT [OUTPUT] [-o FILE] [--png]";
// Each task draw pictures (tasks.json's "draw"), by name: what its help
// says, whether an answer file may follow the input, and the drawing.
struct drawing {
  std::string_view name, about;
  bool answer;
  int (*draw)(const std::string& input, const std::string* answer, tools::picture& pic,
              std::string& message);
};

#define TOOLS_DRAWING(name) \
  drawing{#name, tools::name##_draw_about, tools::name##_draw_answer, tools::name##_draw},
constexpr drawing drawings[] = {TOOLS_DRAWS(TOOLS_DRAWING)};
#undef TOOLS_DRAWING

std::string task_names() {
  std::string names;
  for (const drawing& d : drawings) names += (names.empty() ? "" : ", ") + std::string(d.name);
  return names;
}

std::string about() {
  std::string text =
      "Writes an SVG picture of INPUT, a file holding an input of TASK, on standard\n"
      "output or to FILE; with --png a PNG instead (made by rsvg-convert).\n";
  for (const drawing& d : drawings) text += d.about;
  return text +
         "exit status: 0 drawn, 1 drawn but OUTPUT is not a valid answer,\n"
         "  2 bad command line, 3 a file not read, the picture not written,\n"
         "  out of memory, or an input larger than the limit\n"
         "tasks: " +
         task_names() + "\n";
}

int refuse(const std::string& why) {
  std::cerr << "usage: " << synopsis << "\ncontest-draw: " << why << "\n";
  return tools::exit_usage;
}

// Runs rsvg-convert on the SVG file `svg`, writing the PNG to `out` (nullptr:
// standard output). Returns exit_ok, or exit_system after a line on
// standard error.
int convert(const std::string& svg, const char* out) {
  // Twice the SVG's size, so that the picture stays sharp in a printed page.
  std::vector<std::string> args = {"rsvg-convert", "--format", "png", "--zoom", "2"};
  if (out) args.insert(args.end(), {"--output", out});
  args.push_back(svg);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (const int error = posix_spawnp(&pid, "rsvg-convert", nullptr, nullptr, argv.data(), environ);
      error != 0) {
    return tools::io_failed("contest-draw", "cannot run rsvg-convert", error);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR)
      return tools::io_failed("contest-draw", "cannot wait for rsvg-convert", errno);
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return tools::exit_ok;
  std::cerr << "contest-draw: rsvg-convert failed ("
            << (WIFEXITED(status) ? "status " + std::to_string(WEXITSTATUS(status))
                                  : "signal " + std::to_string(WTERMSIG(status)))
            << ")\n";
  return tools::exit_system;
}

// Writes the document to `out` (nullptr: standard output), as SVG or through
// a temporary file as PNG.
int write_picture(const std::string& svg, const char* out, bool png) {
  using namespace tools;
  if (!png) {
    if (!out) return finish("contest-draw", svg, exit_ok);
    const int error = write_file(out, svg);
    return error == 0
               ? exit_ok
               : io_failed("contest-draw", ("cannot write " + std::string(out)).c_str(), error);
  }
  const char* dir = std::getenv("TMPDIR");
  std::string temp = std::string(dir && *dir ? dir : "/tmp") + "/draw-XXXXXX.svg";
  const int fd = mkstemps(temp.data(), 4);
  if (fd < 0) return io_failed("contest-draw", "cannot create a temporary file", errno);
  int error = write_all(fd, svg);
  if (::close(fd) != 0 && error == 0) error = errno;
  const int status = error != 0 ? io_failed("contest-draw", ("cannot write " + temp).c_str(), error)
                                : convert(temp, out);
  ::unlink(temp.c_str());
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tools;
  const std::string text = about();
  const tool_usage usage{"contest-draw", synopsis, text, opt_out | opt_png, true, 1, 2};
  std::vector<task_info> names;
  for (const drawing& d : drawings) names.push_back({d.name, "", "", 0});
  const cli c = parse_cli(argc, argv, usage, names);
  if (c.exit >= 0) return c.exit;
  const drawing* d = &drawings[c.index];
  if (!d->answer && c.files.size() > 1) {
    return refuse("unexpected argument '" + std::string(c.files[1]) + "'");
  }
  try {
    std::string input, answer;
    for (std::size_t k = 0; k < c.files.size(); ++k) {
      if (const int error = read_named(c.files[k], k == 0 ? input : answer); error != 0) {
        return io_failed("contest-draw", ("cannot read " + shown(c.files[k])).c_str(), error);
      }
    }
    picture pic;
    std::string message;
    const int status = d->draw(input, c.files.size() == 2 ? &answer : nullptr, pic, message);
    if (!message.empty()) std::cerr << message << "\n";
    if (status == exit_system) return status;
    const int written = write_picture(svg_document(pic), c.out, c.png);
    return written == exit_ok ? status : written;
  } catch (const std::bad_alloc&) {
    return no_memory("contest-draw", "the picture");
  }
}
