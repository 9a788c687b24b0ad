#pragma once
// The line count of text placement (claclLen), computed without laying the text out once per
// character.
//
// claclLen wraps a text at spaces, character by character: after each character it measures
// everything so far and, when the widest line is too wide, turns the last space into a line
// break (with no space left, the character just added, counting 1000 extra lines). Laid out
// literally that is one layout per character and size. Here the text is shaped once per
// size, and each decision sums the characters' advances. Where that sum lies so close to the
// limit that shaping across a line end (joining forms, clusters, kerning) could tip it, the
// line is measured for real, so every decision is the one the literal rule takes. The width
// of several lines is that of the widest, each laid out on its own.
#include <cstddef>
#include <string>
#include <vector>

#include "runtime/text/measure.hpp"

namespace sf::loc {

// Added to measured widths in the line count.
inline constexpr int kWidthMargin = 0;

class LineBreaker {
 public:
  // `claclWidth`: the field's width (the limit a line's width is compared with);
  // `dSclX`: the width factor.
  LineBreaker(std::u32string text, rt::text::TextStyle style, double claclWidth, double dSclX);

  struct Count {
    int count = 1;          // claclLen's answer; exact while it is at most the cap
    bool lastOver = false;  // the last character found the text too wide
    std::u32string text;    // what the field holds afterwards (only when count <= cap)
  };
  // claclLen at `size`. Stops early once the count passes `cap`.
  Count count(double size, int cap);

  // True when the text cannot fit `lines` lines of at most `maxLineWidth` (in the field's
  // units, after the width factor) at `size`, whatever the breaks: the size can be skipped.
  // Judged first from the first shaping scaled to `size`, then from a shaping at `size`,
  // with a margin for what summed advances miss.
  bool cannotFit(double size, int lines, double maxLineWidth);

  // Real layouts made by the last count() (for benchmarks and tests).
  int measuredLines() const { return measured_; }

 private:
  struct Shaping {
    double size = 0;
    std::vector<double> prefix;  // prefix sums of the characters' advances
    double total = 0;
    double maxSpace = 0;
    double margin = 0;  // how far a summed line width may be from its real width
  };
  struct Line {
    std::size_t begin, end;
    bool over;
  };
  const Shaping& shapeAt(double size);
  bool over(std::size_t begin, std::size_t end);
  // The fewest lines of at most `capacity` (summed advances) that breaks at spaces can give;
  // counting stops once it passes `stopAbove`.
  int fewestLines(const Shaping& s, double capacity, int stopAbove) const;

  std::u32string text_;
  rt::text::TextStyle style_;
  double claclWidth_;
  double dSclX_;
  bool simpleScript_;
  int breaks_ = 0;  // line breaks of the text itself
  Shaping reference_;
  Shaping current_;
  int measured_ = 0;
};

}  // namespace sf::loc
