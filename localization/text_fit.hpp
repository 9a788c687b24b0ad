#pragma once
// The fitting loop of text placement: from one point below the start size downwards, wrap
// the text at spaces and shrink it until it has at most `lines` lines and its laid-out text
// fits the field's box with 5 units to spare.
//
// Sizes are tried one by one, each on its own; the result is the first size that fits, not
// a bisection (whether a size fits does not fall off steadily with the size). After 100
// tries the loop gives up with the last size tried and the text without breaks; sizes below
// 1 are never tried.
#include <string>
#include <string_view>

#include "runtime/text/measure.hpp"
#include "runtime/text/text_field.hpp"

namespace sf::loc {

struct FitResult {
  int size = 0;      // the last size tried
  std::string text;  // what the field holds: the text with the breaks that made it fit
  int tries = 0;
  bool fitted = false;
};

// Leaves the field holding the result's text in `f` at the result's size; `f` ends with that
// size. `size` is one above the first size tried.
FitResult fitText(rt::TextField& field, rt::TextFormat& f, std::string_view text, int size,
                  int lines, double dSclX);

// The line count, laid out literally on the field (one layout per character while the text
// is too wide). Used for fields that wrap by themselves, where lines cannot be measured apart,
// and for texts with tabs, whose widths depend on where each line starts.
int claclLen(rt::TextField& field, const rt::TextFormat& f, double dSclX);

// The measuring style of the field's text once `f` is applied to all of it.
rt::text::TextStyle styleOf(const rt::TextField& field, const rt::TextFormat& f);

}  // namespace sf::loc
