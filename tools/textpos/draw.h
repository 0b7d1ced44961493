// The textpos drawing: the starting text of an input (its n words joined by
// single spaces, read as the editors read it; the commands are not acted on),
// one cell a character, with each one's absolute position above it, its
// position in its word below, and each word's number under the characters it
// spans (its space included). Linear in the input; at most textpos_draw_limit
// characters. Status: the draw tests in tests/CMakeLists.txt.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "textpos/commands.h"
#include "tools/io.h"
#include "tools/svg.h"

namespace tools {

// A statement's example; a longer text no longer fits a page's width.
inline constexpr std::size_t textpos_draw_limit = 40;

// The picture of `text`.
inline picture textpos_picture(std::string_view text) {
  const double cell = 30, left = 90, top = 34, gap = 6;
  const double row = top + 8;  // the top of the character cells
  picture p;
  p.width = left + cell * double(text.size() + 1) + 20;
  p.height = row + cell + 70;
  p.style =
      ".cell { fill: #eef2fa; stroke: #1f4e9a; }\n"
      ".cell.space { fill: #fff6d8; }\n"
      ".cell.none { fill: none; stroke-dasharray: 3 3; }\n"
      ".char { font-size: 18px; font-family: DejaVu Sans Mono, monospace; fill: #111; "
      "text-anchor: middle; }\n"
      ".pos { font-size: 12px; fill: #1f4e9a; text-anchor: middle; }\n"
      ".inword { font-size: 11px; fill: #777; text-anchor: middle; }\n"
      ".word { stroke: #444; fill: none; }\n"
      ".wordno { font-size: 13px; fill: #222; text-anchor: middle; }\n"
      ".legend { font-size: 12px; fill: #555; }\n";
  auto legend = [&](double y, const char* what) {
    p.body += "<text class=\"legend\" x=\"10\" y=\"" + num(y) + "\">" + what + "</text>\n";
  };
  legend(top, "position");
  legend(row + cell / 2 + 5, "text");
  legend(row + cell + 18, "in word");
  legend(row + cell + 50, "word");
  auto x_of = [&](std::size_t k) { return left + cell * double(k); };  // the cell of index k

  // Each word: from the character after the previous space up to and
  // including its own space; the last word has none, and is empty when the
  // text ends with a space (drawn as a dashed cell past the end).
  std::size_t start = 0;
  std::int64_t word = 1;
  for (std::size_t k = 0; k <= text.size(); ++k) {
    const bool end = k == text.size();
    if (!end) {
      const bool space = text[k] == ' ';
      p.body += std::string("<rect class=\"cell") + (space ? " space" : "") + "\" x=\"" +
                num(x_of(k)) + "\" y=\"" + num(row) + "\" width=\"" + num(cell) + "\" height=\"" +
                num(cell) + "\"/>\n";
      if (!space) {
        p.body += "<text class=\"char\" x=\"" + num(x_of(k) + cell / 2) + "\" y=\"" +
                  num(row + cell / 2 + 6) + "\">" + xml_text(text.substr(k, 1)) + "</text>\n";
      }
      p.body += "<text class=\"pos\" x=\"" + num(x_of(k) + cell / 2) + "\" y=\"" + num(top) +
                "\">" + std::to_string(k + 1) + "</text>\n";
      p.body += "<text class=\"inword\" x=\"" + num(x_of(k) + cell / 2) + "\" y=\"" +
                num(row + cell + 18) + "\">" + std::to_string(k - start + 1) + "</text>\n";
      if (!space) continue;
    }
    const std::size_t last = end ? text.size() : k + 1;  // one past the word's span
    double x1 = x_of(start) + gap / 2, x2 = x_of(last) - gap / 2;
    if (last == start) {
      p.body += "<rect class=\"cell none\" x=\"" + num(x_of(k)) + "\" y=\"" + num(row) +
                "\" width=\"" + num(cell) + "\" height=\"" + num(cell) + "\"/>\n";
      x2 = x_of(k + 1) - gap / 2;
    }
    const double y = row + cell + 28;
    p.body += "<path class=\"word\" data-word=\"" + std::to_string(word) + "\" d=\"M " + num(x1) +
              " " + num(y) + " v 6 H " + num(x2) + " v -6\"/>\n";
    p.body += "<text class=\"wordno\" x=\"" + num((x1 + x2) / 2) + "\" y=\"" + num(y + 22) + "\">" +
              std::to_string(word) + "</text>\n";
    ++word;
    start = k + 1;
  }
  return p;
}

// What draw's help says of the drawing; it takes no answer file.
inline constexpr std::string_view textpos_draw_about =
    "  textpos: the starting text, each character's position, its position in its\n"
    "    word and the word numbers. At most 40 characters.\n";
inline constexpr bool textpos_draw_answer = false;

// Draws the starting text of the textpos input `input` (there is no answer
// to draw: `answer` is nullptr). Returns exit_ok, or exit_system with the
// line for standard error in `message` when the text is longer than the limit.
inline int textpos_draw(const std::string& input, [[maybe_unused]] const std::string* answer,
                        picture& pic, std::string& message) {
  assert(answer == nullptr);
  std::istringstream in(input);
  std::int32_t q = 0;
  std::string text;
  // An input that ends among the words starts with the words it has, as the
  // editors' does.
  textpos::read_text(in, q, text);
  if (text.size() > textpos_draw_limit) {
    message = "contest-draw: the text has " + std::to_string(text.size()) +
              " characters, more than the " + std::to_string(textpos_draw_limit) +
              " contest-draw draws";
    return exit_system;
  }
  pic = textpos_picture(text);
  return exit_ok;
}

}  // namespace tools
