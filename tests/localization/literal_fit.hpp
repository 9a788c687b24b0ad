#pragma once
// The fitting of text placement laid out literally: the text is set into the field and
// measured after every character and for every size, exactly as the rule reads. Slow (one
// layout per step) and obviously right; the fast fitting must give the same fields.
#include <string>
#include <string_view>

#include "runtime/text/text_field.hpp"

namespace sf::oracle {

struct LiteralFit {
  int size = 0;  // final size, the size additive included
  int tries = 0;
  long layouts = 0;  // text width reads made while the text had changed
};

// writeInArea without the redraw lists: (field, text, lines, start, centre), ending with
// `additive` applied to the size found.
LiteralFit writeInArea(rt::TextField& field, std::string_view text, int lines, int start,
                       bool centre, int additive);

// claclLen on the field; counts layouts in `layouts`.
int claclLen(rt::TextField& field, const rt::TextFormat& f, double dSclX, long& layouts);

}  // namespace sf::oracle
