// contest-stress: runs a task's fast program and its slow one, or a program
// named on the command line against the fast one or another command, on
// seeded inputs (the built-in generator's or a command's), smallest first;
// stops at the first pair of runs that do not agree, shrinks that input
// (tools/shrink.h) and writes the failure's files. A run is judged only when
// both programs answered: a refusal is never a verdict. The loop is
// tools::stress (tools/task.h), which tests/stress_test.cpp runs on a task
// with a deliberately wrong program.
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ios>
#include <limits>
#include <new>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "tools/command.h"
#include "tools/io.h"
#include "tools/options.h"
#include "tools/shrink.h"
#include "tools/tasks.h"

namespace {

constexpr tools::tool_usage usage{
    "contest-stress",
    "contest-stress TASK [--runs N] [--seed S] [--size MAX] [--min-size MIN] [--alphabet BYTES] "
    "[--mode MODE | --gen CMD] [--program CMD [--reference CMD] [--exact]] [--time-limit SECONDS] "
    "[--shrink SECONDS]",
    "Runs TASK's fast and slow programs on N generated inputs, seeds S to S+N-1, sizes\n"
    "spread evenly from MIN to MAX (the last run is MAX; one run is MAX alone), and\n"
    "stops at the first pair of runs that do not agree. A run is judged only when both\n"
    "programs answered: where one refuses for want of memory (a command as the\n"
    "project's programs do, status 1 and one line 'NAME: out of memory for ...'), or\n"
    "the tool cannot read or write, it stops with one line on standard error, status\n"
    "3. A run the slow program refuses by its contract (seqcount-slow: a string over\n"
    "30 characters) is not judged; the closing line counts such runs, and gives the\n"
    "sizes and the slowest run's time.\n"
    "A failing input is shrunk (fewer points, commands, words or letters, smaller\n"
    "numbers; a well-formed one stays well-formed) for as long as it fails the same\n"
    "way, and the report on standard output names the first difference and shows\n"
    "the beginning of each file: the input, the reference's output and the judged\n"
    "program's are written as stress-fail.in, .ans and .out, the smallest failing\n"
    "input and its outputs as stress-fail.min.in, .min.ans and .min.out (each made\n"
    "anew; the report says which ones replace an earlier failure's). On a terminal\n"
    "a progress line is on standard error.\n"
    "  --runs N          the number of inputs (default 200)\n"
    "  --seed S          the first seed, 0 to 2^64-1 (default 1)\n"
    "  --size MAX        the largest size (default: the task's stress size, below)\n"
    "  --min-size MIN    the smallest size (default 0; with --program the least\n"
    "                    inside the statement, below)\n"
    "  --alphabet BYTES  the bytes the text is drawn from (seqcount, textpos)\n"
    "  --mode MODE       one mode only (default: every mode in turn; with --program\n"
    "                    every mode inside the statement, the others only named here)\n"
    "  --gen CMD         make each input by CMD instead, run by /bin/sh -c as\n"
    "                    'CMD SEED SIZE' (the seed and size appended as two\n"
    "                    arguments), the input on its standard output; an input\n"
    "                    the task's validator rejects stops the run, status 3\n"
    "  --program CMD     judge CMD instead of the slow program: a command line run by\n"
    "                    /bin/sh -c, the input on its standard input, its answer\n"
    "                    against the fast program's as the problem package judges\n"
    "                    it: seqcount and textpos token by token, any whitespace\n"
    "                    around the tokens; nearest by the output validator's rule\n"
    "                    (any equally near point, any whitespace); a non-zero exit\n"
    "                    status, a signal, the time limit or more than 256 MiB of\n"
    "                    output fails it\n"
    "  --reference CMD   judge the program against CMD's answers instead, run as\n"
    "                    --program is (nearest's answers, which need no reference,\n"
    "                    each judged on its own too); one that does not answer\n"
    "                    stops the run, status 3\n"
    "  --exact           judge the program's bytes: the reference's, line for line\n"
    "                    (nearest: each number followed by one space, then a line\n"
    "                    feed)\n"
    "  --time-limit SECONDS  the most a run of a command may take, up to three\n"
    "                    decimals (default 10); then its process group is killed\n"
    "  --shrink SECONDS  the most the shrinking may take (default 10; 0: none)\n"
    "exit status: 0 all agree, 1 a pair of runs apart, 2 bad command line,\n"
    "  3 a program or the tool out of memory, a reference or generator that did not\n"
    "  answer or wrote an input not well-formed, a command not run, or output or a\n"
    "  file not written\n",
    tools::opt_runs | tools::opt_seed | tools::opt_size | tools::opt_min_size |
        tools::opt_alphabet | tools::opt_mode | tools::opt_gen | tools::opt_program |
        tools::opt_reference | tools::opt_exact | tools::opt_time_limit | tools::opt_shrink};

using clock_type = std::chrono::steady_clock;

// Milliseconds as people write seconds: "10", "0.25".
std::string seconds(std::int64_t ms) {
  std::string s = std::to_string(ms / 1000);
  if (ms % 1000 != 0) {
    std::string part = std::to_string(1000 + ms % 1000).substr(1);
    while (part.back() == '0') part.pop_back();
    s += "." + part;
  }
  return s;
}

// A run's time as people read it: "0.4 ms", "12.5 ms", "1.25 s".
std::string time_of(clock_type::duration d) {
  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(d).count();
  char text[32];
  if (us < 1000000) {
    std::snprintf(text, sizeof text, "%.1f ms", static_cast<double>(us) / 1000);
  } else {
    std::snprintf(text, sizeof text, "%.2f s", static_cast<double>(us) / 1000000);
  }
  return text;
}

std::string plural(std::uint64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// One program's run on an input: in process, its outputs whole; a
// command's, its output in a file and the head of its standard error.
struct ran {
  const char* name = "";
  bool command = false;
  tools::run_result r;
  tools::command_run c;
};

bool answered(const ran& x) {
  if (!x.command) return x.r.status == 0;
  return x.c.status == 0 && x.c.signal == 0 && !x.c.timed_out && !x.c.too_much;
}

// How a run ended: "exit status 3", or how a command was killed.
std::string ending(const ran& x, int time_limit) {
  const tools::command_run& c = x.c;
  if (!x.command) return "exit status " + std::to_string(x.r.status);
  if (c.timed_out) return "killed at the time limit of " + seconds(time_limit) + " s";
  if (c.too_much) {
    return "killed after writing over " + std::to_string(tools::command_output_most) + " bytes";
  }
  if (c.signal != 0) {
    return "killed by signal " + std::to_string(c.signal) + " (" + strsignal(c.signal) + ")";
  }
  return "exit status " + std::to_string(c.status);
}

std::uint64_t out_bytes(const ran& x) { return x.command ? x.c.out_bytes : x.r.out.size(); }

// f(the run's output as a stream).
template <class use>
std::string with_output(const ran& x, const use& f) {
  if (x.command) {
    tools::file_in in(x.c.out.fd);
    return f(in);
  }
  tools::internal::held in(x.r.out);
  return f(in);
}

enum class outcome { agree, beyond, apart, refused, unanswered, failed };
// What kind of fault a run apart shows, which a shrunk input must show too.
enum class fault { answer, failure, bound, reference };

struct attempt {
  outcome result = outcome::agree;
  fault kind = fault::answer;
  // apart: the fault; refused: the program's refusal (empty: the tool's own
  // memory); unanswered: how the reference ended; failed: what failed.
  std::string why;
  int error = 0;  // failed: the errno
  ran judged, reference;
  clock_type::duration took{};
};

ran in_process(const char* name, tools::program p, const std::string& input) {
  ran x;
  x.name = name;
  x.r = tools::run(p, input);
  return x;
}

// Runs `command` as x; false after a failure of the tool's own, in `a`.
bool as_command(const char* name, const std::string& command, const std::string& input,
                const tools::stress_options& o, ran& x, attempt& a) {
  x.name = name;
  x.command = true;
  const char* what = nullptr;
  a.error = tools::run_command(command, input, o.time_limit, tools::command_output_most, x.c, what);
  if (a.error == 0) return true;
  a.result = outcome::failed;
  a.why = what;
  return false;
}

// The refusal of the project's programs, as its guard writes it: in
// process, or a command's that exited so, its standard error whole.
std::string refusal_line(const ran& x) {
  if (!x.command) return std::string(tools::refusal_of(x.r));
  const tools::command_run& c = x.c;
  if (c.signal != 0 || c.timed_out || c.too_much || c.err_bytes != c.err.size()) return "";
  const tools::run_result r{c.status, "", c.err};
  return std::string(tools::refusal_of(r));
}

// Whether x refused: then a run of nothing to judge, in `a`.
bool refused(const ran& x, attempt& a) {
  std::string line = refusal_line(x);
  if (line.empty()) return false;
  a.result = outcome::refused;
  a.why = std::move(line);
  return true;
}

// Runs the programs on `input` and judges their answers.
void judge(const tools::task& t, const tools::stress_options& o, const std::string& input,
           attempt& a) {
  if (o.program.empty()) {
    a.judged = in_process("fast", t.fast, input);
    a.reference = in_process("slow", t.slow, input);
    if (refused(a.judged, a) || refused(a.reference, a)) return;
    if (t.beyond && t.beyond(input, a.reference.r)) {
      a.result = outcome::beyond;
      return;
    }
    a.why = t.agree(input, a.judged.r, a.reference.r);
  } else {
    if (o.reference.empty()) {
      a.reference = in_process("fast", t.fast, input);
    } else if (!as_command("reference", o.reference, input, o, a.reference, a)) {
      return;
    }
    if (refused(a.reference, a)) return;
    if (!answered(a.reference)) {
      a.result = outcome::unanswered;
      a.why = ending(a.reference, o.time_limit);
      return;
    }
    if (a.reference.command) {
      // Judged as the program is, against itself: only a rule that needs
      // no reference (nearest's) can find a fault there.
      a.why = with_output(a.reference, [&](std::streambuf& out) {
        return with_output(a.reference,
                           [&](std::streambuf& want) { return t.judge(input, out, want, o.how); });
      });
      a.kind = fault::reference;
    }
    if (a.why.empty()) {
      if (!as_command("program", o.program, input, o, a.judged, a)) return;
      if (refused(a.judged, a)) return;
      if (!answered(a.judged)) {
        a.kind = a.judged.c.timed_out || a.judged.c.too_much ? fault::bound : fault::failure;
        a.why = ending(a.judged, o.time_limit);
      } else {
        a.kind = fault::answer;
        a.why = with_output(a.judged, [&](std::streambuf& out) {
          return with_output(
              a.reference, [&](std::streambuf& want) { return t.judge(input, out, want, o.how); });
        });
      }
    }
  }
  a.result = a.why.empty() ? outcome::agree : outcome::apart;
}

attempt judged(const tools::task& t, const tools::stress_options& o, const std::string& input) {
  attempt a;
  const clock_type::time_point start = clock_type::now();
  try {
    judge(t, o, input, a);
  } catch (const std::bad_alloc&) {
    a.result = outcome::refused;
    a.why.clear();
  } catch (const std::ios_base::failure& e) {
    // A command's output that cannot be read again; libc++'s string streams
    // (textpos_agree's) report memory they could not get as a failure too.
    const std::error_code code = e.code();
    a.result = code.category() == std::generic_category() ? outcome::failed : outcome::refused;
    a.why = a.result == outcome::failed ? "cannot read a temporary file" : "";
    a.error = code.value();
  }
  a.took = clock_type::now() - start;
  return a;
}

// A progress line on standard error, when it is a terminal: rewritten in
// place at most ten times a second, cleared before anything else is said.
struct progress {
  bool on = ::isatty(STDERR_FILENO) == 1;
  bool shown = false;
  clock_type::time_point next{};
};

void tell(progress& p, const std::string& line) {
  const clock_type::time_point now = clock_type::now();
  if (!p.on || now < p.next) return;
  p.next = now + std::chrono::milliseconds(100);
  p.shown = true;
  // Cut to the terminal's width (where it gives one): a line that wrapped
  // would not be written over.
  winsize w{};
  const std::size_t width =
      ::ioctl(STDERR_FILENO, TIOCGWINSZ, &w) == 0 && w.ws_col > 1 ? w.ws_col - 1u : line.size();
  // A line that cannot be written is no failure: the report is what counts.
  static_cast<void>(tools::write_all(STDERR_FILENO, "\r" + line.substr(0, width) + "\033[K"));
}

void clear(progress& p) {
  if (p.shown) static_cast<void>(tools::write_all(STDERR_FILENO, "\r\033[K"));
  p.shown = false;
}

// The beginning of a file as the report shows it: up to 20 lines and 1024
// bytes, a control byte other than a tab or line feed as an escape, and
// how many bytes are left.
constexpr std::size_t excerpt_bytes = 1024;
constexpr int excerpt_lines = 20;

std::string excerpt(std::string_view head, std::uint64_t total) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string s;
  std::size_t i = 0;
  for (int lines = 0; i < head.size() && i < excerpt_bytes && lines < excerpt_lines; ++i) {
    const auto c = static_cast<unsigned char>(head[i]);
    lines += c == '\n' ? 1 : 0;
    if (c == '\n' || c == '\t' || (c >= ' ' && c < 127)) {
      s += static_cast<char>(c);
    } else {
      s += "\\x";
      s += hex[c >> 4];
      s += hex[c & 15];
    }
  }
  if (!s.empty() && s.back() != '\n') s += '\n';
  if (i < total) s += "[" + plural(total - i, "more byte", "more bytes") + "]\n";
  return s;
}

// The names one failure's files are written under, the input's first.
struct names {
  std::string in, ans, out;
};
const names original{"stress-fail.in", "stress-fail.ans", "stress-fail.out"};
const names smallest{"stress-fail.min.in", "stress-fail.min.ans", "stress-fail.min.out"};

// Writes `bytes`, or the file at `from` when it is not -1, as `name`: into a
// new file beside it (made exclusively, under a name no other has), renamed
// into place, so that a file or link planted under the name is replaced,
// never written through. Returns 0 or the errno of the step that failed;
// `replaced`: whether the name was taken before.
int save(const std::string& name, std::string_view bytes, int from, bool& replaced) {
  struct stat s {};
  replaced = ::lstat(name.c_str(), &s) == 0;
  std::string path;
  char* slot = nullptr;
  const int fd = tools::internal::named_temporary(".", name + ".", path, slot);
  if (fd < 0) return errno;
  // As a file made by open(2) would be, not as private as a temporary one.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  bool reading = false;
  int error = from < 0 ? tools::write_all(fd, bytes) : tools::copy_file(from, fd, reading);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(path.c_str(), name.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(path.c_str());
  tools::internal::release(slot);
  return error;
}

struct writing {
  int status = tools::exit_ok;
  std::vector<std::string> replaced;
};

// Writes one file of the failure and the report's section on it.
void file_section(std::string& report, writing& w, const std::string& label,
                  const std::string& name, std::string_view bytes, int from, std::uint64_t total) {
  bool replaced = false;
  const int error = save(name, bytes, from, replaced);
  std::string head;
  if (from >= 0 && tools::file_head(from, excerpt_bytes, head) == 0) bytes = head;
  if (error != 0) {
    // One line, for the first file not written; the report names the others.
    if (w.status == tools::exit_ok) {
      w.status = tools::io_failed(usage.name, ("cannot write " + name).c_str(), error);
    }
  } else if (replaced) {
    w.replaced.push_back(name);
  }
  report += "--- " + label + " (" + plural(total, "byte", "bytes") + ", " +
            (error == 0 ? name : "not written") + ")\n" + excerpt(bytes, total);
}

// The report's sections on one failing input and the runs on it.
void failure_sections(std::string& report, writing& w, const std::string& input, const attempt& a,
                      const names& n, int time_limit) {
  file_section(report, w, "input", n.in, input, -1, input.size());
  const ran* both[2] = {&a.judged, &a.reference};
  const std::string* files[2] = {&n.out, &n.ans};
  for (int k = 0; k < 2; ++k) {
    const ran& x = *both[k];
    if (x.name[0] == 0) continue;  // not run: the reference's fault was found first
    file_section(report, w, std::string(x.name) + " output", *files[k], x.r.out,
                 x.command ? x.c.out.fd : -1, out_bytes(x));
  }
  for (const ran* x : both) {
    if (x->name[0] == 0) continue;
    const std::uint64_t bytes = x->command ? x->c.err_bytes : x->r.err.size();
    report += "--- " + std::string(x->name) + " standard error (" + plural(bytes, "byte", "bytes") +
              ")\n" + excerpt(x->command ? x->c.err : x->r.err, bytes);
  }
  std::string statuses;
  for (const ran* x : both) {
    if (x->name[0] == 0) continue;
    const std::string how = ending(*x, time_limit);
    statuses += std::string(statuses.empty() ? " " : ", ") + x->name + " " +
                (how.starts_with("exit status ") ? how.substr(12) : how);
  }
  report += "--- exit status:" + statuses + "\n";
}

std::string fault_line(const attempt& a) {
  return (a.judged.command || a.reference.command
              ? (a.kind == fault::reference ? "the reference: " : "the program: ")
              : "") +
         a.why;
}

}  // namespace

namespace {

int runs(const tools::task& t, const tools::stress_options& o, std::string& report) {
  using namespace tools;
  assert(o.runs >= 1 && !o.modes.empty() && 0 <= o.min && o.min <= o.max);
  auto size_of = [&](int i) {
    if (o.runs == 1) return o.max;
    return static_cast<int>(o.min + static_cast<std::int64_t>(i) * (o.max - o.min) / (o.runs - 1));
  };
  const std::string task_name(t.info.name);
  progress p;
  int beyond = 0;
  clock_type::duration slowest{};
  std::uint64_t slowest_seed = o.first;
  for (int i = 0; i < o.runs; ++i) {
    const std::uint64_t seed = o.first + static_cast<std::uint64_t>(i);
    const int size = size_of(i);
    const std::string& mode = o.modes[static_cast<std::size_t>(i) % o.modes.size()];
    const std::string at = "seed " + std::to_string(seed) + " (size " + std::to_string(size) +
                           (o.gen.empty() ? ", mode " + mode : "") + ")";
    const std::string where = " at " + at;
    tell(p, "contest-stress: " + task_name + ": run " + std::to_string(i + 1) + " of " +
                std::to_string(o.runs) + ", " + at);
    // The tool's own refusal, or a program's line (memory, or a read or
    // write its system failed) in parentheses.
    const auto out_of_memory = [&](std::string_view program) {
      clear(p);
      if (!program.empty() && program.find(": out of memory for ") == std::string_view::npos) {
        std::cerr << usage.name << ": a run of size " << size << " refused (" << program << ")\n";
        return exit_system;
      }
      return no_memory(usage.name, [&](std::ostream& err) {
        err << "a run of size " << size;
        if (!program.empty()) err << " (" << program << ")";
      });
    };
    std::string input;
    attempt a;
    try {
      if (o.gen.empty()) {
        rng r(seed);
        input = generate(t.gen, r, {size, o.alphabet, mode});
      } else {
        ran g;
        if (!as_command("generator",
                        o.gen + " " + std::to_string(seed) + " " + std::to_string(size), "", o, g,
                        a)) {
          clear(p);
          return io_failed(usage.name, a.why.c_str(), a.error);
        }
        if (const std::string line = refusal_line(g); !line.empty()) {
          return out_of_memory(line);
        }
        if (!answered(g)) {
          clear(p);
          std::cerr << usage.name << ": the generator did not answer" << where << ": "
                    << ending(g, o.time_limit) << "\n";
          return exit_system;
        }
        const int error =
            ::lseek(g.c.out.fd, 0, SEEK_SET) != 0 ? errno : read_all(g.c.out.fd, input);
        if (error != 0) {
          clear(p);
          return io_failed(usage.name, "cannot read a temporary file", error);
        }
        if (const std::string why = t.valid(input); !why.empty()) {
          clear(p);
          std::cerr << usage.name << ": the generator's input" << where
                    << " is not well-formed: " << why << "\n";
          return exit_system;
        }
      }
    } catch (const std::bad_alloc&) {
      return out_of_memory("");
    }
    a = judged(t, o, input);
    slowest_seed = a.took > slowest ? seed : slowest_seed;
    slowest = std::max(slowest, a.took);
    switch (a.result) {
      case outcome::agree:
        continue;
      case outcome::beyond:
        ++beyond;
        continue;
      case outcome::refused:
        return out_of_memory(a.why);
      case outcome::failed:
        clear(p);
        return io_failed(usage.name, a.why.c_str(), a.error);
      case outcome::unanswered: {
        clear(p);
        writing w;
        const std::string who = a.reference.command ? "the reference" : "the fast program";
        report = "contest-stress: " + task_name + ": " + who + " did not answer: " + a.why + where +
                 "\n";
        failure_sections(report, w, input, a, original, o.time_limit);
        std::cerr << usage.name << ": " << who << " did not answer" << where << ": " << a.why
                  << "\n";
        return exit_system;
      }
      case outcome::apart:
        break;
    }

    // Shrunk for as long as a smaller input fails the same way; a fault of
    // the time limit or the output's bound is not, each run of it as long.
    writing w;
    shrunk s;
    attempt best;
    const clock_type::time_point start = clock_type::now();
    bool memory_short = false;
    std::uint64_t tried = 0;
    if (o.shrink > 0 && a.kind != fault::bound) {
      try {
        s = shrink_input(t.shrink, t.valid, input, start + std::chrono::milliseconds(o.shrink),
                         [&](const std::string& candidate) {
                           tell(p, "contest-stress: " + task_name + ": shrinking, " +
                                       plural(++tried, "run", "runs") + ", " +
                                       std::to_string(candidate.size()) + " bytes");
                           attempt b = judged(t, o, candidate);
                           if (b.result != outcome::apart || b.kind != a.kind) return false;
                           best = std::move(b);
                           return true;
                         });
      } catch (const std::bad_alloc&) {
        memory_short = true;
      }
    }
    clear(p);
    const clock_type::duration took = clock_type::now() - start;
    report = "contest-stress: " + task_name + ": " + fault_line(a) + where + "\n";
    failure_sections(report, w, input, a, original, o.time_limit);
    const std::string spent =
        " in " + plural(static_cast<std::uint64_t>(s.runs), "run", "runs") + " (" + time_of(took) +
        (s.stopped ? ", stopped at the bound of " + seconds(o.shrink) + " s" : "") +
        (memory_short ? ", stopped for want of memory" : "") + ")";
    const bool smaller = s.taken > 0 && !memory_short;
    if (o.shrink == 0 || a.kind == fault::bound) {
      report += "--- not shrunk (" +
                std::string(o.shrink == 0 ? "--shrink 0" : "each run as long as this one") + ")\n";
    } else if (!smaller) {
      report += "--- no smaller input fails the same way" + spent + "\n";
    } else {
      report += "--- shrunk" + spent + ": " + fault_line(best) + "\n";
      failure_sections(report, w, s.input, best, smallest, o.time_limit);
    }
    if (!smaller) {
      // An earlier failure's smallest files would read as this one's.
      for (const std::string* name : {&smallest.in, &smallest.ans, &smallest.out}) {
        if (::unlink(name->c_str()) == 0) w.replaced.push_back(*name + " (removed)");
      }
    }
    if (!w.replaced.empty()) {
      report += "--- replaced an earlier failure's";
      for (const std::string& name : w.replaced) {
        report += (name == w.replaced.front() ? " " : ", ") + name;
      }
      report += "\n";
    }
    return w.status == exit_ok ? exit_negative : w.status;
  }
  clear(p);
  const int agreed = o.runs - beyond;
  report = "contest-stress: " + task_name + ": " +
           plural(static_cast<std::uint64_t>(agreed), "run agrees", "runs agree") +
           (beyond ? ", " + std::to_string(beyond) + " beyond the slow program's limit" : "") +
           " (seeds " + std::to_string(o.first) + ".." +
           std::to_string(o.first + static_cast<std::uint64_t>(o.runs - 1)) + ", sizes " +
           std::to_string(size_of(0)) + ".." + std::to_string(size_of(o.runs - 1)) +
           ", slowest run " + time_of(slowest) + " at seed " + std::to_string(slowest_seed) + ")\n";
  return exit_ok;
}

}  // namespace

namespace tools {

int stress(const task& t, const stress_options& o, std::string& report) {
  report.clear();
  try {
    return runs(t, o, report);
  } catch (const std::bad_alloc&) {
    // What the report itself needs, where memory is that short.
    report.clear();
    return no_memory(usage.name, "the report");
  }
}

}  // namespace tools

#ifndef NO_MAIN
int main(int argc, char** argv) {
  using namespace tools;
  const cli c = parse_cli(argc, argv, usage, task_infos);
  if (c.exit >= 0) return c.exit;
  const task& t = task_of(c.index);
  stress_options o;
  const bool other = c.program.has_value();
  o.runs = c.runs.value_or(200);
  o.max = c.size.value_or(other ? t.info.program_size : t.info.max_size);
  o.min = c.min_size.value_or(other ? std::min(t.info.least, o.max) : 0);
  o.first = c.seed.value_or(1);
  if (static_cast<std::uint64_t>(o.runs - 1) >
      std::numeric_limits<std::uint64_t>::max() - o.first) {
    return refuse(usage, "seeds from " + std::to_string(o.first) + " for " +
                             std::to_string(o.runs) + " runs pass 2^64-1");
  }
  if (o.min > o.max) {
    return refuse(usage, "--min-size " + std::to_string(o.min) + " is over the largest size " +
                             std::to_string(o.max));
  }
  if (c.time_limit && !other && !c.gen) {
    return refuse(usage, "--time-limit is for --program and --gen");
  }
  if (c.reference && !other) return refuse(usage, "--reference is for --program");
  if (c.exact && !other) return refuse(usage, "--exact is for --program");
  if (c.gen && (c.mode || c.alphabet)) {
    return refuse(usage, std::string(c.mode ? "--mode" : "--alphabet") +
                             " is for the built-in generator, not --gen");
  }
  if (c.mode) {
    o.modes = {*c.mode};
  } else {
    o.modes = split_modes(t.info.modes);
    // With another program, only the inputs the statement promises.
    const std::vector<std::string> outside = split_modes(t.info.unchecked);
    if (other) {
      std::erase_if(o.modes, [&](const std::string& m) {
        return std::count(outside.begin(), outside.end(), m) > 0;
      });
    }
  }
  o.alphabet = c.alphabet.value_or(std::string(t.info.alphabet));
  o.program = c.program.value_or("");
  o.reference = c.reference.value_or("");
  o.gen = c.gen.value_or("");
  o.how = c.exact ? compare::exact : compare::tokens;
  o.time_limit = c.time_limit.value_or(o.time_limit);
  o.shrink = c.shrink.value_or(o.shrink);
  undo_on_stop();
  std::string report;
  const int status = stress(t, o, report);
  if (status == exit_system && report.empty()) return status;  // already said
  return finish(usage.name, report, status);
}
#endif
