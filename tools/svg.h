// The pieces of SVG text the drawings share: a picture (its size and its
// elements), numbers in SVG's form, text escaped for XML, the room a line of
// text takes, and the whole document around a picture. Linear in the text
// written.
// Status: the draw tool's tests (tests/CMakeLists.txt, draw.*) parse what it writes.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace tools {

struct picture {
  double width = 0, height = 0;  // in pixels, the drawing's user units
  std::string style;             // the CSS of the picture's classes
  std::string body;              // the elements, in drawing order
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
// rounded up, so that a run of digits, spaces, commas and parentheses never
// takes more (letters average less, the widest ones more); the ascent of a
// digit and the descent of a comma or parenthesis, rounded up.
inline constexpr std::string_view font = "DejaVu Sans, sans-serif";
inline constexpr double em_advance = 0.64, em_ascent = 0.8, em_descent = 0.25;
inline double text_width(std::string_view s, double size) {
  return em_advance * size * double(s.size());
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
