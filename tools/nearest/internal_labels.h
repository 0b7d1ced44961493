// Where the nearest drawing sets a label: beside its dot, inside the picture,
// off the dots, loops and labels, and nearer its own dot than any other; else
// farther out, with a leader line that passes no other dot or label. A spot
// no arrow crosses first. O(s (d + b + a)) a label for s spots, d dots, b boxes
// and a arrows. Status: tests/cases/contest-draw.cases (labels.awk measures it).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace tools::internal {

// A rectangle of the picture (x1 <= x2, y1 <= y2; y grows down).
struct nearest_box {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// A dot: its centre and radius.
struct nearest_disc {
  double x = 0, y = 0, r = 0;
};

struct nearest_segment {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

inline bool nearest_overlaps(const nearest_box& a, const nearest_box& b) {
  return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

inline bool nearest_inside(const nearest_box& a, const nearest_box& room) {
  return a.x1 >= room.x1 && a.x2 <= room.x2 && a.y1 >= room.y1 && a.y2 <= room.y2;
}

// The point of `b` nearest (x, y), and its distance from it (0 inside).
inline double nearest_reach(const nearest_box& b, double x, double y, double& px, double& py) {
  px = std::clamp(x, b.x1, b.x2);
  py = std::clamp(y, b.y1, b.y2);
  return std::hypot(px - x, py - y);
}

inline double nearest_reach(const nearest_box& b, double x, double y) {
  double px = 0, py = 0;
  return nearest_reach(b, x, y, px, py);
}

// The distance from (x, y) to the segment s.
inline double nearest_reach(const nearest_segment& s, double x, double y) {
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1, l = dx * dx + dy * dy;
  const double t = l == 0 ? 0 : std::clamp(((x - s.x1) * dx + (y - s.y1) * dy) / l, 0.0, 1.0);
  return std::hypot(s.x1 + t * dx - x, s.y1 + t * dy - y);
}

// Whether the segment meets the box: the part of it inside the box's two
// slabs, clipped in turn (Liang and Barsky's test), is not empty.
inline bool nearest_crosses(const nearest_segment& s, const nearest_box& b) {
  double lo = 0, hi = 1;
  const double d[2] = {s.x2 - s.x1, s.y2 - s.y1}, from[2] = {s.x1, s.y1};
  const double low[2] = {b.x1, b.y1}, high[2] = {b.x2, b.y2};
  for (int k = 0; k < 2; ++k) {
    if (d[k] == 0) {
      if (from[k] < low[k] || from[k] > high[k]) return false;
      continue;
    }
    double t1 = (low[k] - from[k]) / d[k], t2 = (high[k] - from[k]) / d[k];
    if (t1 > t2) std::swap(t1, t2);
    lo = std::max(lo, t1);
    hi = std::min(hi, t2);
  }
  return lo <= hi;
}

// What the labels keep clear of, and what they would rather not cover.
struct nearest_scene {
  std::vector<nearest_disc> dots;
  double room_margin = 5;                // a dot's ring, and a little air, around each dot
  std::vector<nearest_box> boxes;        // the loops and the labels placed
  std::vector<nearest_segment> leaders;  // the leader lines drawn
  std::vector<nearest_segment> arrows;   // crossing one is allowed, not liked
  nearest_box room;                      // the picture's room for labels
};

struct nearest_spot {
  nearest_box box;
  bool leader = false;
  nearest_segment line;  // from the dot's rim to the box, with a leader
};

// Whether a label in box b qualifies for dot k: inside the room, off every
// dot's room, every box and every leader; without a leader nearer dot k
// than any other dot, with one along a line that keeps off the other dots
// and the boxes.
inline bool nearest_qualifies(const nearest_scene& s, std::size_t k, const nearest_spot& spot) {
  const nearest_box& b = spot.box;
  if (!nearest_inside(b, s.room)) return false;
  for (const nearest_disc& d : s.dots) {
    if (nearest_reach(b, d.x, d.y) < d.r + s.room_margin) return false;
  }
  for (const nearest_box& t : s.boxes) {
    if (nearest_overlaps(b, t)) return false;
  }
  for (const nearest_segment& l : s.leaders) {
    if (nearest_crosses(l, b)) return false;
  }
  const nearest_disc& own = s.dots[k];
  if (!spot.leader) {
    const double mine = nearest_reach(b, own.x, own.y) - own.r;
    for (std::size_t j = 0; j < s.dots.size(); ++j) {
      const nearest_disc& d = s.dots[j];
      if (j != k && nearest_reach(b, d.x, d.y) - d.r <= mine + 1) return false;
    }
    return true;
  }
  for (std::size_t j = 0; j < s.dots.size(); ++j) {
    const nearest_disc& d = s.dots[j];
    if (j != k && nearest_reach(spot.line, d.x, d.y) < d.r + 2) return false;
  }
  // A loop over the dot itself (its own, or a near neighbour's pointing at
  // it) holds where the leader starts: that one it may cross.
  for (const nearest_box& t : s.boxes) {
    const bool from = nearest_reach(t, spot.line.x1, spot.line.y1) == 0;
    if (!from && nearest_crosses(spot.line, t)) return false;
  }
  return true;
}

// The spot for a block `w` by `h` beside dot k: one of the eight beside it
// (right and above first, where a reader looks), or with `far` one of the
// rings of sixteen farther out, each with a leader. False when none
// qualifies.
inline bool nearest_label_spot(const nearest_scene& s, std::size_t k, double w, double h, bool far,
                               nearest_spot& found) {
  const nearest_disc& c = s.dots[k];
  const double d = c.r + s.room_margin + 1;
  const double right = c.x + d, left = c.x - d - w, centre = c.x - w / 2;
  const double above = c.y - d - h, below = c.y + d, middle = c.y - h / 2;
  const std::array<std::array<double, 2>, 8> beside = {{{right, above},
                                                        {right, below},
                                                        {left, above},
                                                        {left, below},
                                                        {right, middle},
                                                        {left, middle},
                                                        {centre, above},
                                                        {centre, below}}};
  std::vector<nearest_spot> spots;
  for (const auto& [x, y] : beside) spots.push_back({{x, y, x + w, y + h}, false, {}});
  constexpr double pi = 3.14159265358979323846;
  for (const double out : {14.0, 26.0, 42.0, 64.0, 96.0}) {
    if (!far) break;
    const double reach = c.r + s.room_margin + out;
    for (int a = 0; a < 16; ++a) {
      // The box on the side the direction points to, touching the ring there.
      const double ux = std::cos(a * pi / 8), uy = -std::sin(a * pi / 8);
      const double px = c.x + reach * ux, py = c.y + reach * uy;
      nearest_spot spot;
      spot.box.x1 = px - w * (1 - ux) / 2;
      spot.box.y1 = py - h * (1 - uy) / 2;
      spot.box.x2 = spot.box.x1 + w;
      spot.box.y2 = spot.box.y1 + h;
      double bx = 0, by = 0;
      const double l = nearest_reach(spot.box, c.x, c.y, bx, by);
      spot.leader = true;
      spot.line = {c.x + (bx - c.x) * (c.r + 1) / l, c.y + (by - c.y) * (c.r + 1) / l, bx, by};
      spots.push_back(spot);
    }
  }
  bool any = false, clear = false;
  for (const nearest_spot& spot : spots) {
    if (!nearest_qualifies(s, k, spot)) continue;
    bool crossed = false;
    for (const nearest_segment& a : s.arrows) crossed = crossed || nearest_crosses(a, spot.box);
    if (!any || (!clear && !crossed)) {
      found = spot;
      any = true;
      clear = !crossed;
      if (clear) return true;
    }
  }
  return any;
}

}  // namespace tools::internal
