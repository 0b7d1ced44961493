// The command line shared by the stress runner and the generator:
// TASK [--runs N] [--seed S] [--size N] [--alphabet BYTES] [--mode MODE].
#pragma once

#include <charconv>
#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/tasks.h"

namespace tools {

struct cli {
  bool ok = false;
  const task* t = nullptr;
  int runs = 0, size = 0;
  std::uint64_t seed = 1;
  std::string alphabet, mode;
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

// Parses argv; on a bad command line prints the usage and a one-line reason.
inline cli parse_cli(int argc, char** argv, std::string_view usage) {
  cli c;
  auto fail = [&](const std::string& why) {
    std::cerr << "usage: " << usage << "\n" << why << "\n";
    return c;
  };
  if (argc < 2) return fail("no task named");
  c.t = find_task(argv[1]);
  if (!c.t) {
    std::string names;
    for (const task& t : tasks) names += " " + std::string(t.name);
    return fail("unknown task '" + std::string(argv[1]) + "'; tasks:" + names);
  }
  for (int i = 2; i < argc; i += 2) {
    std::string_view flag = argv[i];
    if (i + 1 >= argc) return fail("missing value after " + std::string(flag));
    std::string_view value = argv[i + 1];
    bool good = true;
    if (flag == "--runs") {
      good = parse_number(value, c.runs) && c.runs > 0;
    } else if (flag == "--seed") {
      good = parse_number(value, c.seed);
    } else if (flag == "--size") {
      good = parse_number(value, c.size) && c.size >= 0;
    } else if (flag == "--alphabet") {
      c.alphabet = value;
      good = !c.alphabet.empty();
    } else if (flag == "--mode") {
      c.mode = value;
      good = false;
      for (const std::string& m : split_modes(c.t->modes)) good = good || m == c.mode;
    } else {
      return fail("unknown option " + std::string(flag));
    }
    if (!good) return fail("bad value '" + std::string(value) + "' for " + std::string(flag));
  }
  c.ok = true;
  return c;
}

}  // namespace tools
