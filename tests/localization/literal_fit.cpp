/*
 * Shrinks the font one size at a time until the text fits the field's box. For each size
 * writeInArea sets the original text again and has claclLen put in line breaks and count the
 * lines. Both work on the caller's field, which keeps the broken text, the last size and, when
 * centred, a new y.
 */
#include "literal_fit.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/core/utf8.hpp"

namespace sf::oracle {

int claclLen(rt::TextField& field, const rt::TextFormat& f, double dSclX, long& layouts) {
  std::u32string t = rt::decodeUtf8(field.text());
  field.setText("");
  double W = field.width();
  field.setText(rt::encodeUtf8(t));
  field.setTextFormat(f);
  ++layouts;
  int w = static_cast<int>(field.textWidth() * dSclX);
  int count = 1;
  if (w + 0 > W) {
    std::u32string u;
    for (std::size_t i = 0; i < t.size(); ++i) {
      u += t[i];
      field.setText(rt::encodeUtf8(u));
      field.setTextFormat(f);
      ++layouts;
      w = static_cast<int>(field.textWidth() * dSclX);
      if (w + 0 > W) {
        count += 1;
        std::size_t p = u.find_last_of(U' ');
        // Without a space to break at, the last character gives way to the break. The extra 1000
        // lifts the count above any usual `lines`, so writeInArea tries a smaller size.
        if (p == std::u32string::npos) {
          p = u.size() - 1;
          count += 1000;
        }
        u[p] = U'\n';
      }
    }
  }
  return count;
}

LiteralFit writeInArea(rt::TextField& field, std::string_view text, int lines, int start,
                       bool centre, int additive) {
  rt::TextFormat f = field.getTextFormat();
  f.bold = true;
  int W = static_cast<int>(field.width());
  int H = static_cast<int>(field.height());
  double c = field.y + field.height() / 2;
  rt::TextFormat e = rt::TextField::builtInFormat();
  e.merge(field.defaultTextFormat());
  e.merge(f);
  // One is added because the loop subtracts one before its first layout: a start of 30 becomes 31
  // and is tried as 30.
  int size = start == -1 ? static_cast<int>(*e.size) + 1 : start + 1;
  if (size < 0) size = 30;
  int n = 10000;
  LiteralFit out;
  rt::Matrix m = field.concatenatedMatrix();
  double r = m.a / m.d;
  if (!std::isfinite(r)) r = 1;
  long percent = std::lround(r * 100);
  double dSclX = percent == 75 || percent == 80 ? 1.1 : 1;
  bool first = true;
  while (n > lines || field.textHeight() + 5 > H || field.textWidth() * dSclX + 5 > W) {
    field.setText(text);
    out.tries += 1;
    if (out.tries > 100) break;
    // No size below 1.
    if (!first && size <= 1) break;
    size = first ? std::max(size - 1, 1) : size - 1;
    first = false;
    f.size = size;
    field.setTextFormat(f);
    n = claclLen(field, f, dSclX, out.layouts);
  }
  out.tries = std::min(out.tries, 100);
  out.size = std::max(1, size + additive);
  f.size = out.size;
  field.setTextFormat(f);
  if (centre) field.y = c - (field.textHeight() * r) / 2 - 2;
  return out;
}

}  // namespace sf::oracle
