// The nearest drawing: the points of an input, each with an arrow to its
// match, read as the programs read the input; given an answer that the checker
// (nearest_check) rejects, the fault it names is marked: the faulty match in
// red and the nearer point ringed, with the checker's words as the caption.
// Linear in the points plus the checker's cost; at most nearest_draw_limit.
// Status: the draw tests in tests/CMakeLists.txt (a tiny input, its fault).
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "nearest/nearest.h"
#include "nearest/points.h"
#include "tools/io.h"
#include "tools/nearest/agree.h"
#include "tools/svg.h"
#include "tools/task.h"

namespace tools {

// More points make a picture nobody reads, and the checker's work grows with them.
inline constexpr std::int32_t nearest_draw_limit = 10000;

// The points the checker's message names, 1-based, 0 where it names none:
// "point I reports M at distance D, but J is at distance E", or "point I ..."
// for a point that reports itself or nothing.
struct nearest_fault {
  long long point = 0, reported = 0, nearer = 0;
};

inline nearest_fault nearest_fault_of(const std::string& why) {
  nearest_fault f;
  long long d = 0;
  const int got = std::sscanf(why.c_str(), "point %lld reports %lld at distance %lld, but %lld",
                              &f.point, &f.reported, &d, &f.nearer);
  if (got < 4) f.reported = f.nearer = 0;
  if (got < 1) f.point = 0;
  return f;
}

// The numbers an answer holds, as far as it holds numbers, one per point;
// a missing one is 0, none at all.
inline std::vector<long long> nearest_matches(const std::string& answer, std::size_t n) {
  std::istringstream in(answer);
  std::vector<long long> match(n, 0);
  for (long long& m : match) {
    if (!(in >> m)) break;
  }
  return match;
}

// The picture of points `a` with their matches (1-based, out-of-range ones
// not drawn), the fault marked, and the caption under it.
inline picture nearest_picture(const std::vector<nearest::point>& a,
                               const std::vector<long long>& match, const nearest_fault& fault,
                               const std::string& caption) {
  const std::size_t n = a.size();
  double lox = 0, hix = 0, loy = 0, hiy = 0;
  for (std::size_t i = 0; i < n; ++i) {
    lox = i == 0 ? a[i].x : std::min(lox, double(a[i].x));
    hix = i == 0 ? a[i].x : std::max(hix, double(a[i].x));
    loy = i == 0 ? a[i].y : std::min(loy, double(a[i].y));
    hiy = i == 0 ? a[i].y : std::max(hiy, double(a[i].y));
  }
  // One scale for both axes, so that distances look as they are; y grows up.
  const double side = 480, margin = 48, span = std::max({hix - lox, hiy - loy, 1.0});
  const double scale = side / span;
  const bool labels = n <= 200, coordinates = n <= 30;
  const double right = coordinates ? 150 : labels ? 72 : margin;  // room for the labels
  const double w = std::max((hix - lox) * scale + margin + right, 420.0);
  const double h = (hiy - loy) * scale + 2 * margin + 28;
  auto px = [&](std::size_t i) { return margin + (a[i].x - lox) * scale; };
  auto py = [&](std::size_t i) { return margin + (hiy - a[i].y) * scale; };
  const double r = n <= 200 ? 5 : n <= 2000 ? 3 : 1.5;

  picture p;
  p.width = w;
  p.height = h;
  p.style =
      ".point { fill: #1f4e9a; }\n"
      ".match { stroke: #7a8fb5; stroke-width: " +
      num(r / 3) +
      "; marker-end: url(#arrow); }\n"
      ".fault { stroke: #d62020; stroke-width: " +
      num(r / 1.5) +
      "; marker-end: url(#fault-arrow); }\n"
      ".nearer-line { stroke: #178a35; stroke-width: " +
      num(r / 3) +
      "; stroke-dasharray: 4 3; }\n"
      ".faulty { fill: none; stroke: #d62020; stroke-width: 2; }\n"
      ".nearer { fill: none; stroke: #178a35; stroke-width: 2; }\n"
      ".label { font-size: 13px; fill: #222; }\n"
      ".caption { font-size: 13px; fill: #222; }\n"
      ".caption.bad { fill: #d62020; }\n";
  p.body = "<defs>\n";
  for (const char* id : {"arrow", "fault-arrow"}) {
    p.body += std::string("<marker id=\"") + id +
              "\" viewBox=\"0 0 10 10\" refX=\"10\" refY=\"5\" markerWidth=\"6\" "
              "markerHeight=\"6\" orient=\"auto-start-reverse\"><path d=\"M 0 0 L 10 5 L 0 10 "
              "z\" fill=\"" +
              (id[0] == 'a' ? "#7a8fb5" : "#d62020") + "\"/></marker>\n";
  }
  p.body += "</defs>\n";

  // An arrow from i to j that stops at j's rim; none between points that
  // lie on one another.
  auto arrow = [&](std::size_t i, std::size_t j, const char* cls) {
    const double x1 = px(i), y1 = py(i), x2 = px(j), y2 = py(j);
    const double len = std::hypot(x2 - x1, y2 - y1);
    if (len <= 2 * r) return;
    const double cut = (r + 1) / len;
    p.body += std::string("<line class=\"") + cls + "\" data-from=\"" + std::to_string(i + 1) +
              "\" data-to=\"" + std::to_string(j + 1) + "\" x1=\"" + num(x1) + "\" y1=\"" +
              num(y1) + "\" x2=\"" + num(x2 - (x2 - x1) * cut) + "\" y2=\"" +
              num(y2 - (y2 - y1) * cut) + "\"/>\n";
  };
  auto named = [&](long long k) { return k >= 1 && k <= static_cast<long long>(n); };
  const bool faulty_match = named(fault.point) && named(fault.reported);
  for (std::size_t i = 0; i < n; ++i) {
    const bool is_fault = faulty_match && static_cast<long long>(i) + 1 == fault.point;
    if (named(match[i]) && static_cast<std::size_t>(match[i]) != i + 1 && !is_fault) {
      arrow(i, static_cast<std::size_t>(match[i] - 1), "match");
    }
  }
  if (faulty_match) {
    const auto i = static_cast<std::size_t>(fault.point - 1);
    arrow(i, static_cast<std::size_t>(fault.reported - 1), "fault");
    if (named(fault.nearer)) arrow(i, static_cast<std::size_t>(fault.nearer - 1), "nearer-line");
  }
  for (std::size_t i = 0; i < n; ++i) {
    p.body += "<circle class=\"point\" data-point=\"" + std::to_string(i + 1) + "\" cx=\"" +
              num(px(i)) + "\" cy=\"" + num(py(i)) + "\" r=\"" + num(r) + "\"/>\n";
  }
  auto ring = [&](long long k, const char* cls) {
    if (!named(k)) return;
    const auto i = static_cast<std::size_t>(k - 1);
    p.body += std::string("<circle class=\"") + cls + "\" data-point=\"" + std::to_string(k) +
              "\" cx=\"" + num(px(i)) + "\" cy=\"" + num(py(i)) + "\" r=\"" + num(r + 4) + "\"/>\n";
  };
  ring(fault.point, "faulty");
  ring(fault.nearer, "nearer");
  if (labels) {
    // Points at one place share one label: their numbers in input order.
    std::map<std::pair<std::int32_t, std::int32_t>, std::string> at;
    for (std::size_t i = 0; i < n; ++i) {
      std::string& s = at[{a[i].x, a[i].y}];
      s += (s.empty() ? "" : ", ") + std::to_string(i + 1);
    }
    for (std::size_t i = 0; i < n; ++i) {
      auto it = at.find({a[i].x, a[i].y});
      if (it == at.end()) continue;
      std::string text = it->second;
      if (coordinates) text += " (" + std::to_string(a[i].x) + ", " + std::to_string(a[i].y) + ")";
      p.body += "<text class=\"label\" x=\"" + num(px(i) + r + 3) + "\" y=\"" + num(py(i) - r - 3) +
                "\">" + xml_text(text) + "</text>\n";
      at.erase(it);
    }
  }
  p.body += std::string("<text class=\"caption") + (named(fault.point) ? " bad" : "") +
            "\" x=\"12\" y=\"" + num(h - 14) + "\">" + xml_text(caption) + "</text>\n";
  return p;
}

// What draw's help says of the drawing; an answer file may follow the input.
inline constexpr std::string_view nearest_draw_about =
    "  nearest: the points and, as an arrow, each one's match: those of OUTPUT, a\n"
    "    nearest answer file, or without it those the nearest program finds. An\n"
    "    answer check rejects has its fault marked: the faulty match in red, the\n"
    "    nearer point ringed, the fault on standard error. At most 10000 points.\n";
inline constexpr bool nearest_draw_answer = true;

// Draws `input` with the matches of `answer` (nullptr: the fast program's
// own, computed here). Returns exit_ok; exit_negative when the answer is not
// valid (the fault in `message`); exit_system when the input has too many
// points or the program fails (the line for standard error in `message`).
inline int nearest_draw(const std::string& input, const std::string* answer, picture& pic,
                        std::string& message) {
  std::istringstream in(input);
  const std::int32_t n = nearest::read_count(in);
  if (n > nearest_draw_limit) {
    message = "contest-draw: " + std::to_string(n) + " points, more than the " +
              std::to_string(nearest_draw_limit) + " contest-draw draws";
    return exit_system;
  }
  const std::vector<nearest::point> a = nearest::read_points(in, n);
  std::string why, caption;
  std::vector<long long> match;
  if (answer) {
    why = nearest_check(input, *answer, layout::tokens);  // contest-check's default rule
    match = nearest_matches(*answer, a.size());
    caption = why.empty() ? "valid answer" : why;
  } else {
    const run_result r = run(nearest::run_fast, input);
    if (r.status != 0) {
      message = r.err.substr(0, r.err.find('\n'));
      return exit_system;
    }
    match = nearest_matches(r.out, a.size());
    caption = "each point's arrow ends at its nearest point";
  }
  pic = nearest_picture(a, match, nearest_fault_of(why), caption);
  if (why.empty()) return exit_ok;
  message = "contest-draw: " + why;
  return exit_negative;
}

}  // namespace tools
