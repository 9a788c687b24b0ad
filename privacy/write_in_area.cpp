/*
 * Fits a bold text into a field, starting one size above the one asked for, and centres it
 * vertically if wanted.
 */
#include "privacy/write_in_area.hpp"

#include <cmath>

#include "localization/text_fit.hpp"

namespace sf::privacy {

int writeInArea(rt::TextField& field, std::string_view text, int lines, int size, bool centre) {
  rt::TextFormat f = field.getTextFormat();
  f.bold = true;
  const rt::Matrix m = field.concatenatedMatrix();
  const double ratio = m.d != 0 ? m.a / m.d : 1;
  int start = size == -1 ? static_cast<int>(f.size.value_or(12)) + 1 : size + 1;
  if (start < 0) start = 30;
  const long percent = std::lround(100 * ratio);
  const double k = percent == 75 || percent == 80 ? 1.1 : 1;
  loc::FitResult r = loc::fitText(field, f, text, start, lines, k);
  field.setTextFormat(f);
  // Sets y outright, whatever it was: height 40, textHeight 20 and ratio 1 give -2 + 20 - 10 = 8.
  if (centre) field.y = -2 + field.height() / 2 - field.textHeight() * ratio / 2;
  return r.size;
}

}  // namespace sf::privacy
