// contest-draw: an SVG (or PNG) picture of a task's input for people to look at: the
// points of a nearest input with each one's match, or the text of a textpos
// input with its positions and word numbers (the starting text, or the text
// where an answer goes wrong). A PNG is made by
// rsvg-convert between temporary files and written out here, so that any
// failure on the way is one line of ours and status 3; an interruption
// (SIGHUP, SIGINT, SIGTERM) removes them and stops the converter before it
// ends the run.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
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

constexpr std::string_view synopsis =
    "contest-draw TASK INPUT [OUTPUT] [-o FILE] [--png] [--fit] [--at N] [--no-caption]";
// Each task draw pictures (tasks.json's "draw"), by name: what its help
// says, whether an answer file may follow the input, and the drawing.
struct drawing {
  std::string_view name, about;
  bool answer;
  int (*draw)(const std::string& input, const std::string* answer, const tools::draw_options& o,
              tools::picture& pic, std::string& message);
};

#define TOOLS_DRAWING(name) \
  drawing{#name, tools::name##_draw_about, tools::name##_draw_answer, tools::name##_draw},
constexpr drawing drawings[] = {TOOLS_DRAWS(TOOLS_DRAWING)};
#undef TOOLS_DRAWING

// The tasks as the command line knows them: their names only.
std::vector<tools::task_info> task_rows() {
  std::vector<tools::task_info> rows;
  for (const drawing& d : drawings) rows.push_back({d.name, "", "", 0});
  return rows;
}

std::string about() {
  std::string text =
      "Writes an SVG picture of INPUT, a file holding an input of TASK, on standard\n"
      "output or to FILE; with --png a PNG instead (made by rsvg-convert).\n"
      "  --fit         an input larger than the picture holds is drawn in part,\n"
      "                the caption saying which part, instead of refused\n"
      "  --at N        the part around point N (nearest) or position N (textpos)\n"
      "  --no-caption  no lines under the picture, as for a statement's figure\n";
  for (const drawing& d : drawings) text += d.about;
  return text +
         "exit status: 0 drawn, 1 drawn but OUTPUT is not a valid answer,\n"
         "  2 bad command line (or --at naming a point the input lacks), 3 a file\n"
         "  not read, the picture not written, out of memory, an input larger than\n"
         "  the limit without --fit or --at, or an input not well-formed given\n"
         "  with OUTPUT (textpos)\n"
         "tasks: " +
         tools::task_names(task_rows()) + "\n";
}

// The picture's bytes to `out` (nullptr: standard output).
int put(std::string_view bytes, const char* out) {
  using namespace tools;
  if (!out) return finish("contest-draw", bytes, exit_ok);
  const int error = write_file(out, bytes);
  return error == 0
             ? exit_ok
             : io_failed("contest-draw", ("cannot write " + std::string(out)).c_str(), error);
}

// `fd` moved above standard error (the original closed), or -1 with errno
// set. A temporary file on a closed standard stream's descriptor would take
// in what is meant for that stream: the PNG written to a closed standard
// output must fail, not land in the SVG.
int above_stdio(int fd) {
  if (fd < 0 || fd > STDERR_FILENO) return fd;
  const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  const int error = errno;
  ::close(fd);
  errno = error;
  return moved;
}

// What a --png run has made that an interruption must not leave behind: the
// temporary files, by name, and the converter, which would go on writing its
// file. Each is set and cleared with the signals below blocked, so that a
// handler finds only what exists; a path's bytes outlive its entry.
volatile std::sig_atomic_t temporaries = 0;
const char* volatile temporary_paths[2] = {nullptr, nullptr};
volatile pid_t converter = 0;
constexpr int interruptions[] = {SIGHUP, SIGINT, SIGTERM};

// The converter stopped and reaped and the temporary files removed: what an
// interruption does, and the end of every --png run. Only async-signal-safe
// calls.
void clear_run() {
  if (converter > 0) {
    ::kill(converter, SIGKILL);
    ::waitpid(converter, nullptr, 0);
    converter = 0;
  }
  for (int k = 0; k < temporaries; ++k) ::unlink(temporary_paths[k]);
  temporaries = 0;
}

// An interruption of a --png run: the run cleared, then the process ended
// by the same signal, as a filter ends.
extern "C" void interrupted(int sig) {
  clear_run();
  ::signal(sig, SIG_DFL);
  ::raise(sig);  // delivered once the handler returns, the signal unblocked
}

// The interruptions blocked (true) or as they were; `was` keeps the mask.
void hold(bool on, sigset_t& was) {
  sigset_t set;
  sigemptyset(&set);
  for (const int sig : interruptions) sigaddset(&set, sig);
  ::sigprocmask(on ? SIG_BLOCK : SIG_SETMASK, on ? &set : &was, on ? &was : nullptr);
}

// Clears the run when it goes, however make_png ends (memory running out
// included), the interruptions blocked meanwhile.
struct run_cleared {
  run_cleared() = default;
  run_cleared(const run_cleared&) = delete;
  run_cleared& operator=(const run_cleared&) = delete;
  ~run_cleared() {
    sigset_t was;
    hold(true, was);
    clear_run();
    hold(false, was);
  }
};

// The handler for each interruption the process does not ignore (one
// ignored on entry stays so, as nohup asks).
void handle_interruptions() {
  struct sigaction act {};
  act.sa_handler = interrupted;
  sigemptyset(&act.sa_mask);
  for (const int sig : interruptions) sigaddset(&act.sa_mask, sig);
  act.sa_flags = SA_RESTART;
  for (const int sig : interruptions) {
    struct sigaction before {};
    if (::sigaction(sig, nullptr, &before) == 0 && before.sa_handler != SIG_IGN) {
      ::sigaction(sig, &act, nullptr);
    }
  }
}

// A new temporary file whose name ends in `suffix`, its name in `path`: its
// descriptor, above standard error, or -1 with errno set (and no file left).
// It is made with the interruptions blocked and entered among those they
// remove.
int temporary(std::string& path, std::string_view suffix) {
  const char* dir = std::getenv("TMPDIR");
  path = std::string(dir && *dir ? dir : "/tmp") + "/contest-draw-XXXXXX" + std::string(suffix);
  sigset_t was;
  hold(true, was);
  const int file = ::mkstemps(path.data(), static_cast<int>(suffix.size()));
  const int fd = above_stdio(file);
  const int error = errno;
  if (file >= 0 && fd < 0) {
    ::unlink(path.c_str());
  } else if (fd >= 0) {
    temporary_paths[temporaries] = path.c_str();
    temporaries = temporaries + 1;
  }
  hold(false, was);
  errno = error;
  return fd;
}

// Runs rsvg-convert on the SVG file `svg`, writing the PNG file `png`, with
// nothing of its own on our standard streams: "" when it succeeded, otherwise
// why not, its own first line of complaint folded in, for our one line.
std::string convert(const std::string& svg, const std::string& png) {
  // Twice the SVG's size, so that the picture stays sharp in a printed page.
  std::vector<std::string> args = {"rsvg-convert", "--format", "png", "--zoom", "2",
                                   "--output",     png,        svg};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  auto failed = [](const char* what, int error) {
    return what + std::string(std::strerror(error));
  };
  int pipe[2];
  if (::pipe2(pipe, O_CLOEXEC) != 0) return failed("cannot run rsvg-convert: ", errno);
  pipe[0] = above_stdio(pipe[0]);
  pipe[1] = above_stdio(pipe[1]);
  if (pipe[0] < 0 || pipe[1] < 0) {
    const int error = errno;
    for (const int fd : pipe) {
      if (fd >= 0) ::close(fd);
    }
    return failed("cannot run rsvg-convert: ", error);
  }
  pid_t pid = 0;
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  // The converter is entered with the interruptions blocked, and starts with
  // the mask as it was.
  sigset_t was;
  hold(true, was);
  int error = posix_spawn_file_actions_init(&actions);
  if (error == 0) {
    const int made = posix_spawnattr_init(&attributes);
    // A step that fails (for memory) fails the spawn: without its streams
    // rerouted and its mask set, rsvg-convert is not run.
    for (const int step :
         {posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0),
          posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0),
          posix_spawn_file_actions_adddup2(&actions, pipe[1], STDERR_FILENO), made,
          made == 0 ? posix_spawnattr_setsigmask(&attributes, &was) : 0,
          made == 0 ? posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK) : 0}) {
      error = error != 0 ? error : step;
    }
    if (error == 0)
      error = posix_spawnp(&pid, "rsvg-convert", &actions, &attributes, argv.data(), environ);
    if (error == 0) converter = pid;
    if (made == 0) posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
  }
  hold(false, was);
  ::close(pipe[1]);
  std::string said;
  if (error == 0) tools::read_all(pipe[0], said);  // a failed read leaves what came
  ::close(pipe[0]);
  if (error != 0) return failed("cannot run rsvg-convert: ", error);
  // Its end is seen first and reaped only once it is no longer entered, so
  // that a handler never signals a process id the system has handed on.
  siginfo_t ended{};
  while (::waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOWAIT) < 0) {
    if (errno != EINTR) return failed("cannot wait for rsvg-convert: ", errno);
  }
  hold(true, was);
  converter = 0;
  int status = 0;
  const pid_t reaped = waitpid(pid, &status, 0);
  const int wait_error = errno;
  hold(false, was);
  if (reaped < 0) return failed("cannot wait for rsvg-convert: ", wait_error);
  said = said.substr(0, said.find('\n'));
  while (!said.empty() && std::isspace(static_cast<unsigned char>(said.back()))) said.pop_back();
  const std::string reason = said.empty() ? "" : ": " + said;
  if (WIFSIGNALED(status))
    return "rsvg-convert ended by signal " + std::to_string(WTERMSIG(status));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return "rsvg-convert failed (status " + std::to_string(WEXITSTATUS(status)) + ")" + reason;
  }
  return "";
}

// The picture as a PNG in `bytes`, made by rsvg-convert through temporary
// files: exit_ok, or exit_system after one line on standard error.
int make_png(const std::string& svg, std::string& bytes) {
  using namespace tools;
  handle_interruptions();
  std::string svg_path, png_path;
  const run_cleared cleared;  // goes first, while the paths are there
  const int svg_fd = temporary(svg_path, ".svg");
  if (svg_fd < 0) return io_failed("contest-draw", "cannot create a temporary file", errno);
  int error = write_all(svg_fd, svg);
  if (::close(svg_fd) != 0 && error == 0) error = errno;
  if (error != 0) return io_failed("contest-draw", ("cannot write " + svg_path).c_str(), error);
  const int png_fd = temporary(png_path, ".png");
  if (png_fd < 0) return io_failed("contest-draw", "cannot create a temporary file", errno);
  ::close(png_fd);
  std::string why = convert(svg_path, png_path);
  if (why.empty()) {
    if (error = read_file(png_path.c_str(), bytes); error != 0) {
      return io_failed("contest-draw", ("cannot read " + png_path).c_str(), error);
    }
    // Its status is not the whole story: a converter that exits 0 having
    // written nothing has made no picture.
    if (!bytes.starts_with("\x89PNG\r\n\x1a\n")) why = "rsvg-convert wrote no PNG";
  }
  if (!why.empty()) {
    std::cerr << "contest-draw: " << why << "\n";
    return exit_system;
  }
  return exit_ok;
}

// Writes the document to `out` (nullptr: standard output), as SVG or as PNG.
int write_picture(const std::string& svg, const char* out, bool png) {
  if (!png) return put(svg, out);
  std::string bytes;
  const int made = make_png(svg, bytes);
  return made == tools::exit_ok ? put(bytes, out) : made;
}

// --png with neither -o nor a redirection would pour binary onto a
// terminal: refused before anything is drawn. The exit status, or -1 to go on.
int refuse_terminal(bool png, const char* out) {
  if (!png || out || !::isatty(STDOUT_FILENO)) return -1;
  std::cerr << "contest-draw: a PNG is not written to a terminal; give -o FILE or redirect "
               "standard output\n";
  return tools::exit_usage;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tools;
  const std::string text = about();
  const tool_usage usage{
      "contest-draw", synopsis, text, opt_out | opt_png | opt_fit | opt_at | opt_no_caption,
      true,           1,        2};
  const std::vector<task_info> names = task_rows();
  const cli c = parse_cli(argc, argv, usage, names);
  if (c.exit >= 0) return c.exit;
  const drawing* d = &drawings[c.index];
  if (!d->answer && c.files.size() > 1) {
    return refuse(usage, "unexpected argument '" + std::string(c.files[1]) + "'");
  }
  if (const int status = refuse_terminal(c.png, c.out); status >= 0) return status;
  try {
    std::string input, answer;
    for (std::size_t k = 0; k < c.files.size(); ++k) {
      if (const int error = read_named(c.files[k], k == 0 ? input : answer); error != 0) {
        return io_failed("contest-draw", ("cannot read " + shown(c.files[k])).c_str(), error);
      }
    }
    picture pic;
    std::string message;
    const draw_options o{c.fit, c.at.value_or(0), !c.no_caption};
    const int status = d->draw(input, c.files.size() == 2 ? &answer : nullptr, o, pic, message);
    if (!message.empty()) std::cerr << message << "\n";
    if (status == exit_system || status == exit_usage) return status;
    const int written = write_picture(svg_document(pic), c.out, c.png);
    return written == exit_ok ? status : written;
  } catch (const std::bad_alloc&) {
    return no_memory("contest-draw", "the picture");
  }
}
