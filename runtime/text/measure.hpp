#pragma once
// Measuring text without a field, with the same layout as TextField: a string measured here
// at a size has exactly the textWidth / textHeight / numLines that a field with that format
// (and a box of wrapWidth + 2 * TextField::kGutter when wrapping) reports.
//
// Results are cached (last few thousand distinct requests), so measuring the same string at
// the same size again is a hash look-up.
#include <string>
#include <string_view>
#include <vector>

namespace rt::text {

struct TextStyle {
  double size = 12;
  bool bold = false;
  bool italic = false;
  std::string family;    // empty: the face chosen for each script (see fonts.hpp)
  std::string language;  // empty: rt::text::language()
};

struct TextMetrics {
  double width = 0;   // widest line
  double height = 0;  // all lines; 0 for empty text
  int lines = 1;
};

// Lays out UTF-8 text ("\n" breaks lines); wrapWidth > 0 wraps at word boundaries (inside a
// word only when the word alone is too wide).
TextMetrics measure(std::string_view utf8, const TextStyle& style, double wrapWidth = 0);

// Advance of every character (Unicode code point) of one unwrapped line, in logical order.
// Characters shaped together (Arabic ligatures, Thai and Devanagari marks, conjuncts) give
// their whole cluster's width to its first character and 0 to the others. The sum is the
// line's measure() width; the sum over a prefix that ends a cluster approximates measure() of
// that prefix, off by the kerning and contextual forms at the cut (well under a unit at UI
// sizes). A fitter can sum advances to find break points in O(n) and confirm the result with
// one measure().
std::vector<double> advances(std::string_view utf8, const TextStyle& style);

// Does one step of making ready a face that laying out `utf8` in `style` needs for the first
// time (its match, its file and tables, the first shaping and line breaking of its script;
// each a few milliseconds at most) and returns false; true once all are ready, when laying it
// out costs no more than for any text. Spreads a new script's first cost over frames.
bool prepare(std::string_view utf8, const TextStyle& style);

}  // namespace rt::text
