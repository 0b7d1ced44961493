// The pieces of SVG text the drawings share: a picture (its size and its
// elements), what a drawing is asked beside its input, numbers in SVG's
// form, text escaped for XML, the room a line of text takes, and the whole
// document around a picture. Linear in the text written.
// Status: tests/cases/contest-draw.cases parse what the drawings write.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace tools {

struct picture {
  double width = 0, height = 0;  // in pixels, the drawing's user units
  std::string style;             // the CSS of the picture's classes
  std::string body;              // the elements, in drawing order
};

// What a drawing is asked beside its input (contest-draw's options): a case
// larger than a picture holds drawn in part rather than refused (--fit);
// the place a part is drawn around, a point or a position, 0 for none
// (--at); the caption under the picture (dropped by --no-caption).
struct draw_options {
  bool fit = false;
  std::int64_t at = 0;
  bool caption = true;
};

// A coordinate or length with one decimal, as SVG reads it.
inline std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

// `s` as XML character data: the markup characters escaped, and each byte
// that is not printable ASCII as \xNN, so that any input makes valid text.
inline std::string xml_text(std::string_view s) {
  std::string out;
  for (const char c : s) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '&') {
      out += "&amp;";
    } else if (c == '"') {
      out += "&quot;";
    } else if (b < 0x20 || b >= 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", b);
      out += buf;
    } else {
      out += c;
    }
  }
  return out;
}

// The font every text is set in, and the room a line of it takes at `size`
// pixels: 0.64 em a character, the advance of DejaVu Sans's digits (0.636 em)
// rounded up, half that for a space, a comma or a full stop (0.318 em) and
// 0.4 em for a parenthesis (0.390), so that a label of numbers never takes
// more (letters average less, the widest ones more); the ascent of a digit
// and the descent of a comma or parenthesis, rounded up.
inline constexpr std::string_view font = "DejaVu Sans, sans-serif";
inline constexpr double em_advance = 0.64, em_ascent = 0.8, em_descent = 0.25;
inline double text_width(std::string_view s, double size) {
  double ems = 0;
  for (const char c : s) {
    ems += c == ' ' || c == ',' || c == '.' ? em_advance / 2
           : c == '(' || c == ')'           ? 0.4
                                            : em_advance;
  }
  return ems * size;
}

// The SVG document: a white page (a PNG made from it is not transparent),
// the picture's style and elements.
inline std::string svg_document(const picture& p) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         num(p.width) + "\" height=\"" + num(p.height) + "\" viewBox=\"0 0 " + num(p.width) + " " +
         num(p.height) + "\">\n<style>\ntext { font-family: " + std::string(font) + "; }\n" +
         p.style + "</style>\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n" + p.body +
         "</svg>\n";
}

}  // namespace tools
