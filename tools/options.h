// The one command line of the tools, as getopt_long users expect (parse_cli):
// options anywhere before "--", each at most once, then the positionals in order;
// every value checked before use, a bad one refused, never replaced. Linear in
// the arguments. Status: tests/options_test.cpp (check's shape, every form of a
// value), the usage, help and version cases of tests/cases/*.cases.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstdint>
#include <iostream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/io.h"
#include "tools/task.h"
#include "tools/version.h"

namespace tools {

// The options any tool may take, a bit each, in option_rows' order.
enum option_bit : unsigned {
  opt_runs = 1,
  opt_seed = 2,
  opt_size = 4,
  opt_alphabet = 8,
  opt_mode = 16,
  opt_program = 32,
  opt_time_limit = 64,
  opt_out = 128,
  opt_png = 256,
  opt_exact = 512,
  opt_fit = 1024,
  opt_at = 2048,
  opt_no_caption = 4096,
  opt_min_size = 8192,
  opt_gen = 16384,
  opt_reference = 32768,
  opt_shrink = 65536
};

struct option_row {
  std::string_view name;
  bool value;  // takes one; otherwise a flag
};

inline constexpr option_row option_rows[] = {
    {"--runs", true},        {"--seed", true},     {"--size", true},       {"--alphabet", true},
    {"--mode", true},        {"--program", true},  {"--time-limit", true}, {"-o", true},
    {"--png", false},        {"--exact", false},   {"--fit", false},       {"--at", true},
    {"--no-caption", false}, {"--min-size", true}, {"--gen", true},        {"--reference", true},
    {"--shrink", true}};
static_assert(std::size(option_rows) == 17 && opt_shrink == 1u << 16, "a bit for each row");

struct tool_usage {
  const char* name;                 // the tool, for its messages
  std::string_view synopsis;        // the usage line, without "usage: "
  std::string_view about;           // the help after the usage line
  unsigned options;                 // the option_bits it takes
  bool task = true;                 // the first positional names a task
  std::size_t least = 0, most = 0;  // how many files follow
};

struct cli {
  int exit = -1;  // the status to end with at once (after --help or a refusal); -1 to go on
  const task_info* t = nullptr;    // the task named, one of the rows given
  std::size_t index = 0;           // its place among them
  std::vector<const char*> files;  // the positionals after the task; "-" is standard input
  std::optional<int> runs, size, min_size;
  std::optional<std::uint64_t> seed;
  std::optional<std::string> alphabet, mode, program, gen, reference;
  std::optional<int> time_limit, shrink;  // milliseconds
  const char* out = nullptr;              // -o's file
  bool png = false, exact = false, fit = false, no_caption = false;
  std::optional<int> at;
};

inline std::vector<std::string> split_modes(std::string_view list) {
  std::vector<std::string> out;
  while (!list.empty()) {
    std::size_t comma = list.find(',');
    out.emplace_back(list.substr(0, comma));
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
  }
  if (out.empty()) out.emplace_back();
  return out;
}

// A number option's value: decimal digits alone, so that no sign is taken,
// "-0" no more than "-1"; the one rule for every number option.
template <class T>
bool parse_number(std::string_view s, T& v) {
  if (s.empty() || s[0] < '0' || s[0] > '9') return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && end == s.data() + s.size();
}

// Seconds with at most three decimals, as milliseconds from 1 to 86400000.
inline bool parse_seconds(std::string_view s, int& ms) {
  const std::size_t dot = s.find('.');
  const std::string_view whole = s.substr(0, dot);
  std::string_view part = dot == std::string_view::npos ? "" : s.substr(dot + 1);
  int seconds = 0, thousandths = 0;
  if (!parse_number(whole, seconds) || seconds > 86400 || part.size() > 3) return false;
  if (dot != std::string_view::npos && (part.empty() || !parse_number(part, thousandths)))
    return false;
  for (std::size_t k = part.size(); k < 3; ++k) thousandths *= 10;
  ms = seconds * 1000 + thousandths;
  return ms >= 1 && ms <= 86400000;
}

inline std::string task_names(std::span<const task_info> tasks) {
  std::string names;
  for (const task_info& t : tasks) names += (names.empty() ? "" : ", ") + std::string(t.name);
  return names;
}

// A comma-separated list of modes, as ", " joins them.
inline std::string joined(std::string_view list) {
  std::string names;
  for (const std::string& m : split_modes(list)) names += (names.empty() ? "" : ", ") + m;
  return names;
}

inline std::string mode_names(const task_info& t) { return joined(t.modes); }

// The full help: the usage line, the tool's text and, for the tools with
// modes, each task's modes (the first is the default) and defaults.
inline std::string help(const tool_usage& u, std::span<const task_info> tasks) {
  std::string out = "usage: " + std::string(u.synopsis) + "\n" + std::string(u.about);
  if (u.options & opt_mode) {
    out += "tasks, their modes (the first is gen's) and defaults:\n";
    for (const task_info& t : tasks) {
      out += "  " + std::string(t.name) + ": " + mode_names(t) + "\n    ";
      if (!t.alphabet.empty()) out += "alphabet \"" + std::string(t.alphabet) + "\", ";
      out +=
          "gen size " + std::to_string(t.gen_size) + ", stress size " + std::to_string(t.max_size);
      if (u.options & opt_program) {
        out += " (with --program " + std::to_string(t.least) + " to " +
               std::to_string(t.program_size) + ")";
      }
      out += "\n";
      if (!t.unchecked.empty()) {
        out += "    outside the problem statement: " + joined(t.unchecked) + "\n";
      }
    }
  }
  return out;
}

// The usage line and why the command line is refused, on standard error;
// returns the usage status.
inline int refuse(const tool_usage& u, const std::string& why) {
  std::cerr << "usage: " << u.synopsis << "\n" << u.name << ": " << why << "\n";
  return exit_usage;
}

// Parses argv for the tool `u`, whose task is one of `tasks` (none for a
// tool without a task), the first thing every tool does: options anywhere
// before "--" (--opt=value or --opt value, -o FILE or -oFILE, flags without a
// value), each at most once, and the positionals in order: the task first where
// the tool takes one, then files, "-" naming standard input (at most once).
// --help (-h) or --version where an option may stand answers at once, the first
// of them winning. After --help the help, after --version the version line is on
// standard output (exit 0, or 3 when it cannot be written); after a bad command
// line the usage line, the reason and the valid choices are on standard error
// (exit 2).
inline cli parse_cli(int argc, char** argv, const tool_usage& u, std::span<const task_info> tasks) {
  see_file_size_errors();
  cli c;
  std::string wrong;  // the first fault in the shape of the command line
  const char* asked = nullptr;
  std::optional<std::string_view> given[std::size(option_rows)];
  std::vector<const char*> positionals;
  bool ended = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (ended || a.size() < 2 || a[0] != '-') {
      positionals.push_back(argv[i]);
      continue;
    }
    if (a == "--") {
      ended = true;
      continue;
    }
    // --name=value, or -o's value joined to it as -oFILE.
    const bool long_form = a[1] == '-';
    const std::size_t cut = long_form ? a.find('=') : (a.size() > 2 ? 2 : std::string_view::npos);
    const std::string_view name = a.substr(0, cut);
    std::optional<std::string_view> value;
    if (cut != std::string_view::npos) value = a.substr(cut + (long_form ? 1 : 0));
    auto note = [&](const std::string& why) {
      if (wrong.empty()) wrong = why;
    };
    if (name == "--help" || name == "-h" || name == "--version") {
      if (value) {
        note(std::string(name) + " takes no value");
      } else if (!asked) {
        asked = argv[i];
      }
      continue;
    }
    std::size_t k = 0;
    while (k < std::size(option_rows) && !(option_rows[k].name == name && (u.options >> k & 1u)))
      ++k;
    if (k == std::size(option_rows)) {
      std::string names;
      for (std::size_t j = 0; j < std::size(option_rows); ++j) {
        if (u.options >> j & 1u) names += std::string(option_rows[j].name) + ", ";
      }
      note("unknown option '" + std::string(name) + "'; options: " + names + "--help");
      continue;
    }
    if (option_rows[k].value && !value) {
      if (i + 1 == argc) {
        note("no value after " + std::string(name));
        continue;
      }
      value = argv[++i];
    } else if (!option_rows[k].value && value) {
      note(std::string(name) + " takes no value");
      continue;
    }
    if (given[k]) note(std::string(name) + " given twice");
    given[k] = value ? *value : std::string_view();
  }
  if (asked) {
    const bool help_asked = std::string_view(asked) != "--version";
    c.exit = finish(u.name, help_asked ? help(u, tasks) : version_line(u.name), exit_ok);
    return c;
  }
  auto fail = [&](const std::string& why) {
    c.exit = refuse(u, why);
    return c;
  };
  if (!wrong.empty()) return fail(wrong);
  std::size_t first_file = 0;
  if (u.task) {
    if (positionals.empty()) return fail("no task named; tasks: " + task_names(tasks));
    for (std::size_t i = 0; i < tasks.size() && !c.t; ++i) {
      if (tasks[i].name == positionals[0]) {
        c.t = &tasks[i];
        c.index = i;
      }
    }
    if (!c.t) {
      return fail("unknown task '" + std::string(positionals[0]) +
                  "'; tasks: " + task_names(tasks));
    }
    first_file = 1;
  }
  c.files.assign(positionals.begin() + static_cast<std::ptrdiff_t>(first_file), positionals.end());
  if (c.files.size() > u.most) {
    return fail("unexpected argument '" + std::string(c.files[u.most]) + "'");
  }
  if (c.files.size() < u.least) return fail("too few arguments");
  if (std::count(c.files.begin(), c.files.end(), std::string_view("-")) > 1) {
    return fail("standard input ('-') named twice");
  }

  for (std::size_t k = 0; k < std::size(option_rows); ++k) {
    if (!given[k]) continue;
    const std::string flag(option_rows[k].name), value(*given[k]);
    auto bad = [&](const std::string& want) {
      return fail("bad value '" + value + "' for " + flag + ": " + want);
    };
    int n = 0;
    std::uint64_t s = 0;
    switch (1u << k) {
      case opt_runs:
        if (!parse_number(value, n) || n < 1) return bad("a whole number from 1 to 2147483647");
        c.runs = n;
        break;
      case opt_size:
      case opt_min_size:
        if (!parse_number(value, n) || n < 0) return bad("a whole number from 0 to 2147483647");
        (1u << k == opt_size ? c.size : c.min_size) = n;
        break;
      case opt_seed:
        if (!parse_number(value, s)) return bad("a whole number from 0 to 18446744073709551615");
        c.seed = s;
        break;
      case opt_alphabet:
        assert(c.t);
        if (c.t->alphabet.empty()) return fail(std::string(c.t->name) + " has no alphabet");
        if (const std::string why = alphabet_refusal(value); !why.empty()) return fail(why);
        c.alphabet = value;
        break;
      case opt_mode:
        assert(c.t);
        if (const std::vector<std::string> modes = split_modes(c.t->modes);
            std::find(modes.begin(), modes.end(), value) == modes.end()) {
          return bad("the modes of " + std::string(c.t->name) + " are " + mode_names(*c.t));
        }
        c.mode = value;
        break;
      case opt_program:
      case opt_gen:
      case opt_reference:
        if (value.empty()) return bad("a command line");
        (1u << k == opt_program ? c.program : 1u << k == opt_gen ? c.gen : c.reference) = value;
        break;
      case opt_time_limit:
        if (!parse_seconds(value, n)) {
          return bad("seconds from 0.001 to 86400, at most three decimals");
        }
        c.time_limit = n;
        break;
      case opt_shrink:
        if (value != "0" && !parse_seconds(value, n)) {
          return bad("seconds from 0 to 86400, at most three decimals");
        }
        c.shrink = value == "0" ? 0 : n;
        break;
      case opt_out:
        if (value.empty()) return bad("a file name");
        c.out = given[k]->data();
        break;
      case opt_png:
        c.png = true;
        break;
      case opt_exact:
        c.exact = true;
        break;
      case opt_fit:
        c.fit = true;
        break;
      case opt_at:
        if (!parse_number(value, n) || n < 1) return bad("a whole number from 1 to 2147483647");
        c.at = n;
        break;
      case opt_no_caption:
        c.no_caption = true;
        break;
    }
  }
  return c;
}

// Reads the file a positional names, standard input for "-": 0, or the errno
// of the failed read. For a message, `shown` names it as people would.
inline int read_named(const char* name, std::string& bytes) {
  return std::string_view(name) == "-" ? read_all(STDIN_FILENO, bytes) : read_file(name, bytes);
}
inline std::string shown(const char* name) {
  return std::string_view(name) == "-" ? "standard input" : std::string(name);
}

}  // namespace tools
