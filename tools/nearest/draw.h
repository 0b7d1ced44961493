// The nearest drawing: the points (all, or a window or a sample as internal_view.h
// picks them), each match an arrow, a loop at one place or a dashed loop where too
// near for an arrow; labels where internal_labels.h sets them; an answer's fault on top.
// O(n log n + l^2) for l <= 200 labels, plus the checker's or the program's.
// Status: tests/cases/contest-draw.cases (nearest-*: labels.awk, matches.awk, window.awk).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <new>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "common/memory.h"
#include "nearest/nearest.h"
#include "nearest/points.h"
#include "tools/io.h"
#include "tools/nearest/agree.h"
#include "tools/nearest/internal_labels.h"
#include "tools/nearest/internal_view.h"
#include "tools/svg.h"
#include "tools/task.h"

namespace tools {

// More points drawn whole make a picture nobody reads, and the checker's
// work grows with them; a larger case is drawn in part, on request.
inline constexpr std::int32_t nearest_draw_limit = 10000;
// A window holds the places nearest its point, as many as carry labels.
inline constexpr std::size_t nearest_window_places = 200;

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
  internal::held bytes(answer);
  std::istream in(&bytes);
  std::vector<long long> match(n, 0);
  for (long long& m : match) {
    if (!(in >> m)) break;
  }
  return match;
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

namespace internal {

// A label's lines: the numbers of a place's points, at most 18 characters a
// line and 4 lines, the last one saying how many more there are; then the
// place's coordinates (`where`, unless empty) on the last line or one of
// their own.
inline std::vector<std::string> nearest_label_lines(const std::vector<std::size_t>& at,
                                                    const std::string& where) {
  constexpr std::size_t width = 18, most = 4;
  std::vector<std::string> lines(1);
  for (std::size_t k = 0; k < at.size(); ++k) {
    const std::string number = std::to_string(at[k] + 1);
    if (lines.back().size() + number.size() + 1 > width) {
      if (lines.size() == most) {
        // Room for "and N more" on the last line, dropping numbers as needed.
        std::string& last = lines.back();
        std::size_t shown = k;
        auto more = [&] { return "and " + std::to_string(at.size() - shown) + " more"; };
        while (shown > 0 && !last.empty() && last.size() + more().size() + 1 > width) {
          const std::size_t cut = last.rfind(' ');
          last.erase(cut == std::string::npos ? 0 : cut);
          if (!last.empty() && last.back() == ',') last.pop_back();
          --shown;
        }
        last += (last.empty() ? "" : ", ") + more();
        break;
      }
      lines.back() += ',';
      lines.emplace_back();
    } else if (!lines.back().empty()) {
      lines.back() += ", ";
    }
    lines.back() += number;
  }
  if (!where.empty()) {
    if (lines.back().size() + where.size() + 1 <= width + 8) {
      lines.back() += " " + where;
    } else {
      lines.push_back(where);
    }
  }
  return lines;
}

// How a match is drawn: a straight arrow; one of two bent ones between
// points that match each other; a loop at one place; a dashed loop pointing
// at a match too near for an arrow; an arrow cut at a window's frame.
enum class nearest_shape { straight, bent, loop, near, cut };

inline const char* nearest_class(nearest_shape s) {
  switch (s) {
    case nearest_shape::straight:
      return "";
    case nearest_shape::bent:
      return " bent";
    case nearest_shape::loop:
      return " loop";
    case nearest_shape::near:
      return " short";
    case nearest_shape::cut:
      return " out";
  }
  return "";
}

}  // namespace internal

// The picture of the points of `view` (internal_view.h) with their matches
// (1-based, out-of-range ones not drawn), a sample without them; the fault
// marked, the window's point `chosen` (1-based, 0 for none) ringed; the
// caption under it unless `captioned` is false.
inline picture nearest_picture(const std::vector<nearest::point>& a,
                               const std::vector<long long>& match, const nearest_fault& fault,
                               const internal::nearest_view& view, long long chosen,
                               const std::string& caption, bool captioned) {
  using namespace internal;
  const std::size_t n = a.size(), m = view.ids.size();
  const bool sample = view.every > 1;

  // The places, in the order of their first point; a place holds its points
  // in input order. place_of[i] is absent for a point not drawn.
  constexpr std::size_t absent = static_cast<std::size_t>(-1);
  if (!common::fits(n + m, sizeof(std::size_t))) throw std::bad_alloc();
  std::vector<std::size_t> place_of(n, absent), by_spot = view.ids;
  std::sort(by_spot.begin(), by_spot.end(), [&](std::size_t i, std::size_t j) {
    return a[i].x != a[j].x ? a[i].x < a[j].x : a[i].y != a[j].y ? a[i].y < a[j].y : i < j;
  });
  std::vector<std::vector<std::size_t>> places;
  {
    std::vector<std::size_t> first;  // each place's index among places, by its first point
    for (std::size_t k = 0; k < m; ++k) {
      const std::size_t i = by_spot[k];
      if (k == 0 || a[i].x != a[by_spot[k - 1]].x || a[i].y != a[by_spot[k - 1]].y) {
        first.push_back(i);
      }
      place_of[i] = first.size() - 1;
    }
    // Renumbered by first point, as a reader counts them.
    std::vector<std::size_t> rank(first.size());
    std::vector<std::size_t> order(first.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::sort(order.begin(), order.end(),
              [&](std::size_t p, std::size_t q) { return first[p] < first[q]; });
    for (std::size_t k = 0; k < order.size(); ++k) rank[order[k]] = k;
    places.resize(first.size());
    for (const std::size_t i : view.ids) {
      place_of[i] = rank[place_of[i]];
      places[place_of[i]].push_back(i);
    }
  }
  const std::size_t count = places.size();

  // The frame: a window's square, or the points' extent.
  double lox = double(view.x1), hix = double(view.x2), loy = double(view.y1), hiy = double(view.y2);
  if (!view.window) {
    for (std::size_t k = 0; k < m; ++k) {
      const nearest::point& q = a[view.ids[k]];
      lox = k == 0 ? q.x : std::min(lox, double(q.x));
      hix = k == 0 ? q.x : std::max(hix, double(q.x));
      loy = k == 0 ? q.y : std::min(loy, double(q.y));
      hiy = k == 0 ? q.y : std::max(hiy, double(q.y));
    }
  }
  const bool labels = count <= 200, coordinates = m <= 30;
  // One scale for both axes, so that distances look as they are; y grows up.
  // Labelled places get 120 pixels a root of their count, from 200 to 720
  // (a handful fits a statement's text width at the scale that sets its
  // labels at the body's size, judge/problem.py's figure()), more where that
  // keeps the nearest two places 48 pixels apart, up to 480; thousands get
  // 18 pixels a root, up to 1800, so that most matches show as arrows.
  const double span = std::max({hix - lox, hiy - loy, 1.0}), root = std::sqrt(double(count));
  double side =
      labels ? std::clamp(120 * root, 200.0, 720.0) : std::clamp(18 * root, 720.0, 1800.0);
  if (labels) {
    double least = span;
    for (std::size_t p = 0; p < count; ++p) {
      for (std::size_t q = p + 1; q < count; ++q) {
        const nearest::point &u = a[places[p].front()], &v = a[places[q].front()];
        least = std::min(least, std::hypot(double(u.x) - v.x, double(u.y) - v.y));
      }
    }
    side = std::max(side, std::min(48 * span / least, 480.0));
  }
  const double margin = 40, scale = side / span;
  const double right = coordinates ? 130 : labels ? 56 : margin;  // room for the labels
  // A line or a single place still leaves its labels room across and down.
  const double room_w = std::max((hix - lox) * scale + margin + right, 240.0);
  const double room_h = std::max((hiy - loy) * scale + 2 * margin, 160.0);  // the caption under it
  auto px = [&](double x) { return margin + (x - lox) * scale; };
  auto py = [&](double y) { return margin + (hiy - y) * scale; };
  const double r = count <= 200 ? 5 : count <= 2000 ? 3 : 1.5;
  const double label_size = 13, line = 18, leading = 15;
  const double stroke = std::max(0.6, r / 3), head = 6 * stroke;  // the marker is 6 strokes long
  std::vector<nearest_disc> dots(count);
  for (std::size_t p = 0; p < count; ++p) {
    const nearest::point& q = a[places[p].front()];
    dots[p] = {px(q.x), py(q.y), places[p].size() > 1 ? 1.6 * r : r};
  }

  picture pic;
  pic.style =
      ".point { fill: #1f4e9a; }\n"
      ".count { font-size: 9px; font-weight: bold; fill: white; text-anchor: middle; }\n"
      ".match { stroke: #5f7fb8; stroke-width: " +
      num(stroke) +
      "; fill: none; marker-end: url(#arrow); }\n"
      ".fault { stroke: #d62020; stroke-width: " +
      num(2 * stroke) +
      "; fill: none; marker-end: url(#fault-arrow); }\n"
      ".short { stroke-dasharray: " +
      num(2 * stroke) + " " + num(1.5 * stroke) +
      "; }\n"
      ".nearer-line { stroke: #178a35; stroke-width: " +
      num(stroke) +
      "; fill: none; stroke-dasharray: 4 3; }\n"
      ".faulty { fill: none; stroke: #d62020; stroke-width: 2; }\n"
      ".nearer { fill: none; stroke: #178a35; stroke-width: 2; }\n"
      ".chosen { fill: none; stroke: #555; stroke-width: 1.5; stroke-dasharray: 3 2; }\n"
      ".window { fill: none; stroke: #999; stroke-width: 1; }\n"
      ".leader { stroke: #888; stroke-width: 0.8; }\n"
      ".label { font-size: " +
      num(label_size) +
      "px; fill: #222; }\n"
      ".label.end { text-anchor: end; }\n"
      ".label.mid { text-anchor: middle; }\n"
      ".caption { font-size: " +
      num(label_size) +
      "px; fill: #222; }\n"
      ".caption.bad { fill: #d62020; }\n";
  pic.body = "<defs>\n";
  for (const char* id : {"arrow", "fault-arrow"}) {
    pic.body += std::string("<marker id=\"") + id +
                "\" viewBox=\"0 0 10 10\" refX=\"10\" refY=\"5\" markerWidth=\"6\" "
                "markerHeight=\"6\" orient=\"auto-start-reverse\"><path d=\"M 0 0 L 10 5 L 0 10 "
                "z\" fill=\"" +
                (id[0] == 'a' ? "#5f7fb8" : "#d62020") + "\"/></marker>\n";
  }
  pic.body += "</defs>\n";
  const nearest_box frame{px(lox), py(hiy), px(hix), py(loy)};
  if (view.window) {
    pic.body += "<rect class=\"window\" data-x1=\"" + std::to_string(view.x1) + "\" data-y1=\"" +
                std::to_string(view.y1) + "\" data-x2=\"" + std::to_string(view.x2) +
                "\" data-y2=\"" + std::to_string(view.y2) + "\" x=\"" + num(frame.x1) + "\" y=\"" +
                num(frame.y1) + "\" width=\"" + num(frame.x2 - frame.x1) + "\" height=\"" +
                num(frame.y2 - frame.y1) + "\"/>\n";
  }
  for (std::size_t p = 0; p < count; ++p) {
    const nearest_disc& d = dots[p];
    pic.body += "<circle class=\"point\" data-point=\"" + nearest_numbers(places[p], " ") +
                "\" cx=\"" + num(d.x) + "\" cy=\"" + num(d.y) + "\" r=\"" + num(d.r) + "\"/>\n";
    if (labels && places[p].size() > 1) {
      const std::string c = std::to_string(places[p].size());
      const double size = std::min(9.0, 1.7 * d.r / (em_advance * double(c.size())));
      pic.body += "<text class=\"count\" x=\"" + num(d.x) + "\" y=\"" + num(d.y + 0.36 * size) +
                  "\" style=\"font-size: " + num(size) + "px\">" + c + "</text>\n";
    }
  }

  nearest_scene scene;
  scene.dots = dots;
  bool loops = false, shorts = false, cuts = false;
  auto named = [&](long long k) { return k >= 1 && k <= static_cast<long long>(n); };
  // A loop on the dot of place p along the unit vector (wx, wy), its extent
  // kept clear of labels.
  auto loop = [&](const std::string& ends, std::size_t p, double wx, double wy) {
    const nearest_disc& d = dots[p];
    const double q = d.r, l = labels ? std::max(3 * q, 12.0) : 3 * q + 2, vx = -wy, vy = wx;
    auto at = [&](double t, double s) {
      return num(d.x + t * wx + s * vx) + " " + num(d.y + t * wy + s * vy);
    };
    pic.body += "<path " + ends + " d=\"M " + at(0.7 * q, -0.7 * q) + " C " + at(1.6 * l, -l) +
                " " + at(1.6 * l, l) + " " + at(0.7 * q, 0.7 * q) + "\"/>\n";
    // The curve's extent: half l either side, from where it leaves the dot
    // to 1.2 l + 0.2 q out, so that a leader may leave the dot beside it.
    nearest_box b{d.x, d.y, d.x, d.y};
    bool first = true;
    for (const double t : {0.5 * q, 1.2 * l + 0.2 * q + 2}) {
      for (const double s : {-0.5 * l, 0.5 * l}) {
        const double x = d.x + t * wx + s * vx, y = d.y + t * wy + s * vy;
        b = first ? nearest_box{x, y, x, y}
                  : nearest_box{std::min(b.x1, x), std::min(b.y1, y), std::max(b.x2, x),
                                std::max(b.y2, y)};
        first = false;
      }
    }
    scene.boxes.push_back(b);
  };
  // The match from point i to point j, drawn from the dot of i (from its
  // rim where labels are, from its centre over the dot among thousands) to
  // the rim of j's, or to the frame where j lies outside the window; as a
  // loop where they share a place or the arrow would be too short to show
  // its head.
  auto draw = [&](std::size_t i, std::size_t j, const char* cls, bool bent) {
    const std::size_t p = place_of[i], q = place_of[j];
    const std::string ends_at =
        "\" data-from=\"" + std::to_string(i + 1) + "\" data-to=\"" + std::to_string(j + 1) + "\"";
    auto ends = [&](nearest_shape s) {
      return std::string("class=\"") + cls + nearest_class(s) + ends_at;
    };
    if (p == q) {
      loop(ends(nearest_shape::loop), p, 0, -1);
      loops = true;
      return;
    }
    const double x1 = dots[p].x, y1 = dots[p].y;
    double x2 = px(a[j].x), y2 = py(a[j].y), cut = q == absent ? 0 : dots[q].r + 1;
    // The line an arrow shows outside both dots: in a labelled picture its
    // head and more; among thousands, where a head may cover its dot, 2
    // pixels (the fault's always with its head, twice as wide).
    const bool faulty = std::string_view(cls) == "fault";
    const double shaft = (faulty ? 2 * head : labels ? head : 0) + 2;
    if (q == absent) {
      // Where the segment leaves the frame, the nearest exit of the two
      // slabs, or past it as far as the arrow needs to show.
      double t = 1;
      const double dx = x2 - x1, dy = y2 - y1, l = std::hypot(dx, dy);
      if (dx > 0) t = std::min(t, (frame.x2 - x1) / dx);
      if (dx < 0) t = std::min(t, (frame.x1 - x1) / dx);
      if (dy > 0) t = std::min(t, (frame.y2 - y1) / dy);
      if (dy < 0) t = std::min(t, (frame.y1 - y1) / dy);
      t = std::min(1.0, std::max(t, (dots[p].r + shaft + 0.5) / l));
      x2 = x1 + t * dx;
      y2 = y1 + t * dy;
      cuts = true;
    }
    const double len = std::hypot(x2 - x1, y2 - y1), start = labels ? dots[p].r + 0.5 : 0;
    const double wx = len > 0 ? (x2 - x1) / len : 0, wy = len > 0 ? (y2 - y1) / len : -1;
    if (len - dots[p].r - cut < shaft) {
      loop(ends(nearest_shape::near), p, wx, wy);
      shorts = true;
      return;
    }
    const double sx = x1 + wx * start, sy = y1 + wy * start;
    const double ex = x2 - wx * cut, ey = y2 - wy * cut;
    if (bent) {
      // Bent to its left: the pair's other arrow goes back on the other side.
      // The curve passes halfway out to its control point, where the labels
      // see it bend.
      const double b = 2 * std::min(0.18 * len, 14.0);
      const double cx = (sx + ex) / 2 + wy * b, cy = (sy + ey) / 2 - wx * b;
      const double mx = (sx + 2 * cx + ex) / 4, my = (sy + 2 * cy + ey) / 4;
      scene.arrows.push_back({sx, sy, mx, my});
      scene.arrows.push_back({mx, my, ex, ey});
      pic.body += "<path " + ends(nearest_shape::bent) + " d=\"M " + num(sx) + " " + num(sy) +
                  " Q " + num(cx) + " " + num(cy) + " " + num(ex) + " " + num(ey) + "\"/>\n";
      return;
    }
    scene.arrows.push_back({sx, sy, ex, ey});
    pic.body += "<line " + ends(q == absent ? nearest_shape::cut : nearest_shape::straight) +
                " x1=\"" + num(sx) + "\" y1=\"" + num(sy) + "\" x2=\"" + num(ex) + "\" y2=\"" +
                num(ey) + "\"/>\n";
  };

  if (!sample) {
    // One arrow for each pair of places (or place and point outside), in
    // the order of its first point; the faulty point's is the fault's.
    const std::uint64_t wide = count + n;
    auto key = [&](std::size_t i, std::size_t j) {
      return std::uint64_t(place_of[i]) * wide + (place_of[j] == absent ? count + j : place_of[j]);
    };
    std::unordered_set<std::uint64_t> pairs;
    std::vector<std::pair<std::size_t, std::size_t>> arrows;
    for (const std::size_t i : view.ids) {
      if (!named(match[i]) || static_cast<long long>(i) + 1 == fault.point) continue;
      const auto j = static_cast<std::size_t>(match[i] - 1);
      if (pairs.insert(key(i, j)).second) arrows.emplace_back(i, j);
    }
    for (const auto& [i, j] : arrows) {
      const bool back = place_of[j] != absent && place_of[j] != place_of[i] &&
                        pairs.count(std::uint64_t(place_of[j]) * wide + place_of[i]) > 0;
      draw(i, j, "match", back);
    }
  }
  // The fault on top of everything else, so that no dot or arrow hides it.
  auto drawn = [&](long long k) {
    return named(k) && place_of[static_cast<std::size_t>(k - 1)] != absent;
  };
  if (drawn(fault.point)) {
    const auto i = static_cast<std::size_t>(fault.point - 1);
    if (named(match[i])) draw(i, static_cast<std::size_t>(match[i] - 1), "fault", false);
    if (drawn(fault.nearer)) {
      const nearest_disc& f = dots[place_of[i]];
      const nearest_disc& g = dots[place_of[static_cast<std::size_t>(fault.nearer - 1)]];
      pic.body += "<line class=\"nearer-line\" x1=\"" + num(f.x) + "\" y1=\"" + num(f.y) +
                  "\" x2=\"" + num(g.x) + "\" y2=\"" + num(g.y) + "\"/>\n";
    }
  }
  auto ring = [&](long long k, const char* cls) {
    if (!drawn(k)) return;
    const nearest_disc& d = dots[place_of[static_cast<std::size_t>(k - 1)]];
    pic.body += std::string("<circle class=\"") + cls + "\" data-point=\"" + std::to_string(k) +
                "\" cx=\"" + num(d.x) + "\" cy=\"" + num(d.y) + "\" r=\"" + num(d.r + 4) + "\"/>\n";
  };
  ring(chosen, "chosen");
  ring(fault.point, "faulty");
  ring(fault.nearer, "nearer");

  std::size_t shortened = 0, left_out = 0;  // points, not places
  if (labels) {
    scene.room = {2, 2, room_w - 2, room_h - 2};
    // The places the fault or the window is about first, beside their dots
    // or else farther out; then the others beside their dots, and then
    // farther out with leaders for those left, so that a leader's label
    // takes no place a label beside its dot wants.
    std::vector<std::pair<std::size_t, bool>> order;
    for (const long long k : {fault.point, fault.nearer, fault.reported, chosen}) {
      if (!drawn(k)) continue;
      for (const bool far : {false, true}) {
        order.emplace_back(place_of[static_cast<std::size_t>(k - 1)], far);
      }
    }
    for (const bool far : {false, true}) {
      for (std::size_t p = 0; p < count; ++p) order.emplace_back(p, far);
    }
    std::vector<bool> done(count, false);
    for (const auto& step : order) {
      const std::size_t p = step.first;
      const bool far = step.second;
      if (done[p]) continue;
      const nearest::point& q = a[places[p].front()];
      const std::string where = "(" + std::to_string(q.x) + ", " + std::to_string(q.y) + ")";
      std::vector<std::string> lines = nearest_label_lines(places[p], coordinates ? where : "");
      nearest_spot spot;
      auto fits = [&](const std::vector<std::string>& ls) {
        double w = 0;
        for (const std::string& l : ls) w = std::max(w, text_width(l, label_size));
        const double h = (em_ascent + em_descent) * label_size + leading * double(ls.size() - 1);
        return nearest_label_spot(scene, p, w, h, far, spot);
      };
      if (!fits(lines)) {
        std::vector<std::string> bare = nearest_label_lines(places[p], "");
        if (!far || !coordinates || !fits(bare)) {
          if (far) {
            left_out += places[p].size();
            done[p] = true;
          }
          continue;
        }
        shortened += places[p].size();
        lines = bare;
      }
      done[p] = true;
      scene.boxes.push_back(spot.box);
      const std::string key = std::to_string(places[p].front() + 1);
      if (spot.leader) {
        scene.leaders.push_back(spot.line);
        pic.body += "<line class=\"leader\" data-point=\"" + key + "\" x1=\"" + num(spot.line.x1) +
                    "\" y1=\"" + num(spot.line.y1) + "\" x2=\"" + num(spot.line.x2) + "\" y2=\"" +
                    num(spot.line.y2) + "\"/>\n";
      }
      // Set against the side that faces the dot: the estimate of a line's
      // width is an upper bound, and the room it leaves goes to the far side.
      const nearest_disc& d = dots[p];
      const bool west = spot.box.x2 <= d.x, east = spot.box.x1 >= d.x;
      const char* anchor = west ? " end" : east ? "" : " mid";
      const double x = west ? spot.box.x2 : east ? spot.box.x1 : (spot.box.x1 + spot.box.x2) / 2;
      for (std::size_t k = 0; k < lines.size(); ++k) {
        const double base = spot.box.y1 + em_ascent * label_size + leading * double(k);
        pic.body += std::string("<text class=\"label") + anchor + "\" data-point=\"" + key +
                    "\" x=\"" + num(x) + "\" y=\"" + num(base) + "\">" + xml_text(lines[k]) +
                    "</text>\n";
      }
    }
  }

  std::vector<std::string> said = {xml_text(caption)};
  if (view.window) {
    said.push_back("a window around point " + std::to_string(view.centre + 1) + ": " +
                   std::to_string(m) + " of " + std::to_string(n) + " points drawn, " +
                   std::to_string(n - m) + " left out");
  }
  if (sample) {
    said.push_back("a sample, one point in " + std::to_string(view.every) + ": " +
                   std::to_string(m) + " of " + std::to_string(n) + " drawn, " +
                   std::to_string(n - m) + " left out");
    said.emplace_back("no matches drawn; --at POINT draws those around a point");
  }
  if (count < m) {
    said.emplace_back(std::string("a larger dot is points at one place") +
                      (labels ? ", their count in it" : ""));
  }
  if (loops) said.emplace_back("a loop is a match between points at one place");
  if (shorts) said.emplace_back("a dashed loop points at a match too near for an arrow");
  if (cuts) said.emplace_back("an arrow across the frame goes to a point outside it");
  auto left = [&](std::size_t k, const char* what) {
    if (k == 0) return;
    said.push_back(std::string(what) + " of " + std::to_string(k) + " point" + (k == 1 ? "" : "s") +
                   " left out where they would overlap");
  };
  left(shortened, "coordinates");
  left(left_out, "labels");
  if (!captioned) said.clear();
  pic.width = room_w;
  for (const std::string& l : said) pic.width = std::max(pic.width, text_width(l, label_size) + 24);
  pic.height = room_h + (said.empty() ? 0 : line * double(said.size()) + 6);
  for (std::size_t k = 0; k < said.size(); ++k) {
    pic.body += std::string("<text class=\"caption") +
                (k == 0 && named(fault.point) ? " bad" : "") + "\" x=\"12\" y=\"" +
                num(room_h + line * double(k + 1) - 4) + "\">" + said[k] + "</text>\n";
  }
  return pic;
}

// What draw's help says of the drawing; an answer file may follow the input.
static_assert(nearest_draw_limit == 10000 && nearest_window_places == 200,
              "the help below says 10000 points and 200 places");
inline constexpr std::string_view nearest_draw_about =
    "  nearest: the points and, as an arrow, each one's match: those of OUTPUT, a\n"
    "    nearest answer file, or without it those the nearest program finds;\n"
    "    points at one place one dot with their count, a match among them a\n"
    "    loop, one too near for an arrow a dashed loop, two points matching each\n"
    "    other two bent arrows; each label beside its dot or on a leader line.\n"
    "    An answer check rejects has its fault marked on top: the point whose\n"
    "    match is wrong ringed in red, its arrow red, the nearer point ringed in\n"
    "    green, the fault on standard error. At most 10000 points whole; with\n"
    "    --fit a larger input is drawn in part: the window around the fault, or\n"
    "    else a sample, one point in k, without matches. --at POINT draws the\n"
    "    window around point POINT: the largest square around it that holds at\n"
    "    most 200 places, with every point in it.\n";
inline constexpr bool nearest_draw_answer = true;

// Draws `input` with the matches of `answer` (nullptr: the fast program's
// own, computed here), whole or, as `o` asks, in part. Returns exit_ok;
// exit_negative when the answer is not valid (the fault in `message`);
// exit_usage when --at names a point the input does not have, and
// exit_system when the input has too many points to draw whole and `o`
// asks no part of it, or the program fails (each with the line for
// standard error in `message`).
inline int nearest_draw(const std::string& input, const std::string* answer, const draw_options& o,
                        picture& pic, std::string& message) {
  // Read where it lies: a copy would be a growth no budget grants.
  internal::held bytes(input);
  std::istream in(&bytes);
  const std::int32_t n = nearest::read_count(in);
  if (n > nearest_draw_limit && !o.fit && o.at == 0) {
    message = "contest-draw: " + std::to_string(n) + " points, more than the " +
              std::to_string(nearest_draw_limit) + " contest-draw draws whole (--fit draws a part)";
    return exit_system;
  }
  if (o.at > n) {
    message = "contest-draw: --at " + std::to_string(o.at) + ", but the input has " +
              std::to_string(n) + (n == 1 ? " point" : " points");
    return exit_usage;
  }
  const std::vector<nearest::point> a = nearest::read_points(in, n);
  std::string why, caption;
  if (answer) {
    why = nearest_check(input, *answer, layout::tokens);  // contest-check's default rule
    caption = why.empty() ? "valid answer" : why;
  }
  const nearest_fault fault = nearest_fault_of(why);
  const auto size = static_cast<std::size_t>(n);
  internal::nearest_view view;
  if (o.at > 0 || (n > nearest_draw_limit && fault.point > 0)) {
    const auto c = static_cast<std::size_t>(o.at > 0 ? o.at : fault.point) - 1;
    std::int64_t least = 0;
    if (o.at == 0 && fault.nearer > 0) {
      const nearest::point &f = a[c], &g = a[static_cast<std::size_t>(fault.nearer - 1)];
      least = std::max(std::abs(std::int64_t{f.x} - g.x), std::abs(std::int64_t{f.y} - g.y));
    }
    view = internal::nearest_window(a, c, nearest_window_places, least);
  } else if (n > nearest_draw_limit) {
    view = internal::nearest_sample(size, static_cast<std::size_t>(nearest_draw_limit));
  } else {
    view = internal::nearest_all(size);
  }
  std::vector<long long> match;
  if (view.every > 1) {
    match.assign(size, 0);  // a sample draws no match
  } else if (answer) {
    match = nearest_matches(*answer, size);
  } else {
    const run_result r = run(nearest::run_fast, input);
    if (r.status != 0) {
      message = r.err.substr(0, r.err.find('\n'));
      return exit_system;
    }
    match = nearest_matches(r.out, size);
  }
  if (!answer) {
    caption =
        view.every > 1 ? "the points of the input" : "each point's arrow ends at its nearest point";
  }
  pic = nearest_picture(a, match, fault, view, o.at, caption, o.caption);
  if (why.empty()) return exit_ok;
  message = "contest-draw: " + why;
  return exit_negative;
}

}  // namespace tools
