// The command line of the tools that take a task: TASK, one of the rows the
// tool passes in (so that parsing pulls in no task's code), then the options
// the tool takes among --runs, --seed, --size, --alphabet and --mode, each at
// most once; --help anywhere prints the help, --version the version line.
// Every value is checked before use: a bad one is refused, never replaced.
// Linear in the arguments.
// Status: the tools' command-line tests (tests/CMakeLists.txt) show each refusal.
#pragma once

#include <algorithm>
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

enum option_bit : unsigned {
  opt_runs = 1,
  opt_seed = 2,
  opt_size = 4,
  opt_alphabet = 8,
  opt_mode = 16
};

inline constexpr std::string_view option_names[] = {"--runs", "--seed", "--size", "--alphabet",
                                                    "--mode"};

struct tool_usage {
  const char* name;           // the tool, for its messages
  std::string_view synopsis;  // the usage line, without "usage: "
  std::string_view about;     // the help after the usage line
  unsigned options;           // the option_bits it takes
};

struct cli {
  int exit = -1;  // the status to end with at once (after --help or a refusal); -1 to go on
  const task_info* t = nullptr;  // the task named, one of the rows given
  std::size_t index = 0;         // its place among them
  std::optional<int> runs, size;
  std::optional<std::uint64_t> seed;
  std::optional<std::string> alphabet, mode;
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

template <class T>
bool parse_number(std::string_view s, T& v) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && end == s.data() + s.size();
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
      out += "gen size " + std::to_string(t.gen_size) + ", stress size " +
             std::to_string(t.max_size) + "\n";
      if (!t.unchecked.empty()) {
        out += "    outside the problem statement: " + joined(t.unchecked) + "\n";
      }
    }
  } else {
    out += "tasks: " + task_names(tasks) + "\n";
  }
  return out;
}

enum class request { none, help, version };

// The first of --help (or -h) and --version that stands where an option may
// (not as an option's value).
inline request asks(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--help" || a == "-h") return request::help;
    if (a == "--version") return request::version;
    for (std::string_view name : option_names) i += a == name ? 1 : 0;
  }
  return request::none;
}

// The usage line and why the command line is refused, on standard error;
// returns the usage status.
inline int refuse(const tool_usage& u, const std::string& why) {
  std::cerr << "usage: " << u.synopsis << "\n" << u.name << ": " << why << "\n";
  return exit_usage;
}

// Parses argv for the tool `u`. After --help the help, after --version the
// version line is on standard output (exit 0, or 3 when it cannot be
// written); after a bad command line the usage line, the reason and the valid
// choices are on standard error (exit 2).
inline cli parse_cli(int argc, char** argv, const tool_usage& u, std::span<const task_info> tasks) {
  cli c;
  if (const request r = asks(argc, argv); r != request::none) {
    c.exit = finish(u.name, r == request::help ? help(u, tasks) : version_line(u.name), exit_ok);
    return c;
  }
  auto fail = [&](const std::string& why) {
    c.exit = refuse(u, why);
    return c;
  };
  if (argc < 2) return fail("no task named; tasks: " + task_names(tasks));
  for (std::size_t i = 0; i < tasks.size() && !c.t; ++i) {
    if (tasks[i].name == argv[1]) {
      c.t = &tasks[i];
      c.index = i;
    }
  }
  if (!c.t) {
    return fail("unknown task '" + std::string(argv[1]) + "'; tasks: " + task_names(tasks));
  }
  for (int i = 2; i < argc; i += 2) {
    const std::string flag = argv[i];
    unsigned bit = 0;
    for (unsigned k = 0; k < std::size(option_names); ++k) {
      if (flag == option_names[k]) bit = 1u << k;
    }
    if ((bit & u.options) == 0) {
      std::string names;
      for (unsigned k = 0; k < std::size(option_names); ++k) {
        if (u.options & (1u << k)) names += std::string(option_names[k]) + ", ";
      }
      return fail("unknown option '" + flag + "'; options: " + names + "--help");
    }
    if (i + 1 >= argc) return fail("no value after " + flag);
    const std::string value = argv[i + 1];
    const bool again = (bit == opt_runs && c.runs) || (bit == opt_seed && c.seed) ||
                       (bit == opt_size && c.size) || (bit == opt_alphabet && c.alphabet) ||
                       (bit == opt_mode && c.mode);
    if (again) return fail(flag + " given twice");
    auto bad = [&](const std::string& want) {
      return fail("bad value '" + value + "' for " + flag + ": " + want);
    };
    int n = 0;
    std::uint64_t s = 0;
    if (bit == opt_runs) {
      if (!parse_number(value, n) || n < 1) return bad("a whole number from 1 to 2147483647");
      c.runs = n;
    } else if (bit == opt_size) {
      if (!parse_number(value, n) || n < 0) return bad("a whole number from 0 to 2147483647");
      c.size = n;
    } else if (bit == opt_seed) {
      if (!parse_number(value, s)) return bad("a whole number from 0 to 18446744073709551615");
      c.seed = s;
    } else if (bit == opt_alphabet) {
      if (c.t->alphabet.empty()) return fail(std::string(c.t->name) + " has no alphabet");
      if (const std::string why = alphabet_refusal(value); !why.empty()) return fail(why);
      c.alphabet = value;
    } else {
      const std::vector<std::string> modes = split_modes(c.t->modes);
      if (std::find(modes.begin(), modes.end(), value) == modes.end()) {
        return bad("the modes of " + std::string(c.t->name) + " are " + mode_names(*c.t));
      }
      c.mode = value;
    }
  }
  return c;
}

}  // namespace tools
