// The nearest drawing: an input's points, each with an arrow to its match, read
// as the programs read them; points at one place one mark with their count, a
// match between them a loop; with an answer the checker rejects, its fault marked
// (contest-draw's manual). O(n log n + l^2) for l <= 200 labels, plus the check;
// at most nearest_draw_limit points. Status: the draw.nearest-* tool cases.
#pragma once

#include <algorithm>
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

// A rectangle of the picture (x1 <= x2, y1 <= y2; y grows down), for keeping
// the labels off one another, the marks and the loops.
struct nearest_box {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

inline bool overlaps(const nearest_box& a, const nearest_box& b) {
  return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

inline bool inside(const nearest_box& a, const nearest_box& room) {
  return a.x1 >= room.x1 && a.x2 <= room.x2 && a.y1 >= room.y1 && a.y2 <= room.y2;
}

// Where a label `width` wide, set at `size` pixels, goes beside a mark of
// radius `rad` at (cx, cy), clear of its ring: the first of eight spots
// around the mark (right and above first, where a reader looks) whose box
// stays in `room` and off every box of `taken`; the text's baseline starts
// at (x1, y2 - descent). False when there is none. O(|taken|).
inline bool nearest_label_spot(double cx, double cy, double rad, double width, double size,
                               const nearest_box& room, const std::vector<nearest_box>& taken,
                               nearest_box& spot) {
  const double d = rad + 5, high = (em_ascent + em_descent) * size;
  const double right = cx + d, left = cx - d - width, centre = cx - width / 2;
  const double above = cy - d - high, below = cy + d, middle = cy - high / 2;
  const double spots[][2] = {{right, above},  {right, below}, {left, above},   {left, below},
                             {right, middle}, {left, middle}, {centre, above}, {centre, below}};
  for (const auto& [x, y] : spots) {
    const nearest_box b{x, y, x + width, y + high};
    if (!inside(b, room)) continue;
    bool free = true;
    for (const nearest_box& t : taken) free = free && !overlaps(b, t);
    if (free) {
      spot = b;
      return true;
    }
  }
  return false;
}

// The 1-based numbers of the points `at`, `sep` between them.
inline std::string nearest_numbers(const std::vector<std::size_t>& at, std::string_view sep) {
  std::string s;
  for (const std::size_t k : at) {
    if (!s.empty()) s += sep;
    s += std::to_string(k + 1);
  }
  return s;
}

// The picture of points `a` with their matches (1-based, out-of-range ones
// not drawn), the fault marked, and the caption under it. Points at one
// place are one larger mark; a match between them, or (in a labelled
// picture) between marks that cover each other, is a loop over the first
// one's mark. Labels that find no free spot inside the picture lose their
// coordinates, then their place; the caption counts both.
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
  // A handful of points gets a smaller square, so that its picture fits a
  // statement's text width at the scale that sets its labels at the body's
  // size (judge/problem.py's figure()).
  const double side = std::clamp(120 * std::sqrt(double(n)), 200.0, 480.0);
  const double margin = 40, span = std::max({hix - lox, hiy - loy, 1.0});
  const double scale = side / span;
  const bool labels = n <= 200, coordinates = n <= 30;
  const double right = coordinates ? 130 : labels ? 56 : margin;  // room for the labels
  const double room_w = (hix - lox) * scale + margin + right;
  const double room_h = (hiy - loy) * scale + 2 * margin;  // the caption goes under it
  auto px = [&](std::size_t i) { return margin + (a[i].x - lox) * scale; };
  auto py = [&](std::size_t i) { return margin + (hiy - a[i].y) * scale; };
  const double r = n <= 200 ? 5 : n <= 2000 ? 3 : 1.5;
  const double label_size = 13, line = 18;

  // The places, in the order of their first point; a place holds its points
  // in input order.
  std::map<std::pair<std::int32_t, std::int32_t>, std::size_t> index;
  std::vector<std::vector<std::size_t>> places;
  std::vector<std::size_t> place(n);
  for (std::size_t i = 0; i < n; ++i) {
    const auto [it, fresh] = index.try_emplace({a[i].x, a[i].y}, places.size());
    if (fresh) places.emplace_back();
    places[it->second].push_back(i);
    place[i] = it->second;
  }
  auto rad = [&](std::size_t i) { return places[place[i]].size() > 1 ? 1.6 * r : r; };

  picture p;
  p.style =
      ".point { fill: #1f4e9a; }\n"
      ".count { font-size: 9px; font-weight: bold; fill: white; text-anchor: middle; }\n"
      ".match { stroke: #7a8fb5; stroke-width: " +
      num(r / 3) +
      "; fill: none; marker-end: url(#arrow); }\n"
      ".fault { stroke: #d62020; stroke-width: " +
      num(r / 1.5) +
      "; fill: none; marker-end: url(#fault-arrow); }\n"
      ".nearer-line { stroke: #178a35; stroke-width: " +
      num(r / 3) +
      "; fill: none; stroke-dasharray: 4 3; }\n"
      ".faulty { fill: none; stroke: #d62020; stroke-width: 2; }\n"
      ".nearer { fill: none; stroke: #178a35; stroke-width: 2; }\n"
      ".label { font-size: " +
      num(label_size) +
      "px; fill: #222; }\n"
      ".caption { font-size: " +
      num(label_size) +
      "px; fill: #222; }\n"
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

  std::vector<nearest_box> taken;  // the marks and loops, then each label placed
  bool loops = false;
  // An arrow from i to j that stops at j's rim, or a loop that leaves i's
  // mark and comes back to it, so that every match drawn is seen.
  auto arrow = [&](std::size_t i, std::size_t j, const char* cls) {
    const double x1 = px(i), y1 = py(i), x2 = px(j), y2 = py(j);
    const double len = std::hypot(x2 - x1, y2 - y1);
    const std::string ends = std::string("class=\"") + cls + "\" data-from=\"" +
                             std::to_string(i + 1) + "\" data-to=\"" + std::to_string(j + 1) + "\"";
    // Dots that cover each other among thousands are the crowd's texture,
    // not a match to point out; those that share a place always are.
    if (place[i] == place[j] || (labels && len <= rad(i) + rad(j))) {
      const double q = rad(i), l = std::max(3 * q, 12.0);
      p.body += "<path " + ends + " d=\"M " + num(x1 - 0.7 * q) + " " + num(y1 - 0.7 * q) + " C " +
                num(x1 - l) + " " + num(y1 - 1.6 * l) + " " + num(x1 + l) + " " +
                num(y1 - 1.6 * l) + " " + num(x1 + 0.7 * q) + " " + num(y1 - 0.7 * q) + "\"/>\n";
      // The curve's extent: half l either side, 1.2 l + 0.2 q above.
      taken.push_back({x1 - 0.5 * l, y1 - 1.2 * l - 0.2 * q - 2, x1 + 0.5 * l, y1});
      loops = true;
      return;
    }
    const double cut = len > rad(j) + 1 ? (rad(j) + 1) / len : 0;
    p.body += "<line " + ends + " x1=\"" + num(x1) + "\" y1=\"" + num(y1) + "\" x2=\"" +
              num(x2 - (x2 - x1) * cut) + "\" y2=\"" + num(y2 - (y2 - y1) * cut) + "\"/>\n";
  };
  auto named = [&](long long k) { return k >= 1 && k <= static_cast<long long>(n); };
  for (std::size_t i = 0; i < n; ++i) {
    if (!named(match[i])) continue;
    const bool is_fault = static_cast<long long>(i) + 1 == fault.point;
    arrow(i, static_cast<std::size_t>(match[i] - 1), is_fault ? "fault" : "match");
    if (is_fault && named(fault.nearer)) {
      arrow(i, static_cast<std::size_t>(fault.nearer - 1), "nearer-line");
    }
  }
  for (const std::vector<std::size_t>& at : places) {
    const std::size_t i = at.front();
    const double cx = px(i), cy = py(i), q = rad(i);
    p.body += "<circle class=\"point\" data-point=\"" + nearest_numbers(at, " ") + "\" cx=\"" +
              num(cx) + "\" cy=\"" + num(cy) + "\" r=\"" + num(q) + "\"/>\n";
    if (labels && at.size() > 1) {
      const std::string count = std::to_string(at.size());
      const double size = std::min(9.0, 1.7 * q / (em_advance * double(count.size())));
      p.body += "<text class=\"count\" x=\"" + num(cx) + "\" y=\"" + num(cy + 0.36 * size) +
                "\" style=\"font-size: " + num(size) + "px\">" + count + "</text>\n";
    }
    taken.push_back({cx - q - 4, cy - q - 4, cx + q + 4, cy + q + 4});  // a ring's room
  }
  auto ring = [&](long long k, const char* cls) {
    if (!named(k)) return;
    const auto i = static_cast<std::size_t>(k - 1);
    p.body += std::string("<circle class=\"") + cls + "\" data-point=\"" + std::to_string(k) +
              "\" cx=\"" + num(px(i)) + "\" cy=\"" + num(py(i)) + "\" r=\"" + num(rad(i) + 4) +
              "\"/>\n";
  };
  ring(fault.point, "faulty");
  ring(fault.nearer, "nearer");
  std::size_t shortened = 0, left_out = 0;  // points, not places
  if (labels) {
    const nearest_box room{2, 2, room_w - 2, room_h - 2};
    for (const std::vector<std::size_t>& at : places) {
      const std::size_t i = at.front();
      const std::string numbers = nearest_numbers(at, ", ");
      std::string text = numbers;
      if (coordinates) text += " (" + std::to_string(a[i].x) + ", " + std::to_string(a[i].y) + ")";
      nearest_box spot;
      auto fits = [&](const std::string& t) {
        return nearest_label_spot(px(i), py(i), rad(i), text_width(t, label_size), label_size, room,
                                  taken, spot);
      };
      if (!fits(text)) {
        if (coordinates && fits(numbers)) {
          shortened += at.size();
          text = numbers;
        } else {
          left_out += at.size();
          continue;
        }
      }
      taken.push_back(spot);
      p.body += "<text class=\"label\" x=\"" + num(spot.x1) + "\" y=\"" +
                num(spot.y2 - em_descent * label_size) + "\">" + xml_text(text) + "</text>\n";
    }
  }

  std::vector<std::string> lines = {xml_text(caption)};
  if (places.size() < n) {
    lines.emplace_back(std::string("a larger dot is points at one place") +
                       (labels ? ", their count in it" : ""));
  }
  if (loops) lines.emplace_back("a loop is a match at the same spot");
  auto left = [&](std::size_t k, const char* what) {
    if (k == 0) return;
    lines.push_back(std::string(what) + " of " + std::to_string(k) + " point" +
                    (k == 1 ? "" : "s") + " left out where they would overlap");
  };
  left(shortened, "coordinates");
  left(left_out, "labels");
  p.width = room_w;
  for (const std::string& l : lines) p.width = std::max(p.width, text_width(l, label_size) + 24);
  p.height = room_h + line * double(lines.size()) + 6;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    p.body += std::string("<text class=\"caption") + (k == 0 && named(fault.point) ? " bad" : "") +
              "\" x=\"12\" y=\"" + num(room_h + line * double(k + 1) - 4) + "\">" + lines[k] +
              "</text>\n";
  }
  return p;
}

// What draw's help says of the drawing; an answer file may follow the input.
inline constexpr std::string_view nearest_draw_about =
    "  nearest: the points and, as an arrow, each one's match: those of OUTPUT, a\n"
    "    nearest answer file, or without it those the nearest program finds;\n"
    "    points at one place one dot with their count, a match among them a loop.\n"
    "    An answer check rejects has its fault marked: the point whose match is\n"
    "    wrong ringed in red, its arrow red, the nearer point ringed in green, the\n"
    "    fault on standard error. At most 10000 points.\n";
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
