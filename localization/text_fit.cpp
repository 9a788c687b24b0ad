/*
 * Shrinks a text step by step until it fits a field. Text without tabs in a field that does not
 * wrap by itself is judged by LineBreaker first and laid out only if it passes; other text is
 * broken and counted on the field itself. Both ways end in the same measured test of width and
 * height. The field serves as the work space, so its text changes during the search.
 */
#include "localization/text_fit.hpp"

#include <algorithm>

#include "localization/line_breaker.hpp"
#include "runtime/core/utf8.hpp"

namespace sf::loc {
namespace {

constexpr int kMaxTries = 100;
constexpr double kSpare = 5;

}  // namespace

rt::text::TextStyle styleOf(const rt::TextField& field, const rt::TextFormat& f) {
  // Layered from the general to the particular; what is still unset afterwards gets the values
  // below.
  rt::TextFormat e = rt::TextField::builtInFormat();
  e.merge(field.defaultTextFormat());
  e.merge(f);
  rt::text::TextStyle s;
  s.size = e.size.value_or(12);
  s.bold = e.bold.value_or(false);
  s.italic = e.italic.value_or(false);
  s.family = e.font.value_or("");
  s.language = field.language();
  return s;
}

int claclLen(rt::TextField& field, const rt::TextFormat& f, double dSclX) {
  std::u32string t = rt::decodeUtf8(field.text());
  // The width is read while the field is empty, so the text has no influence on it.
  field.setText("");
  const double W = field.width();
  field.setText(rt::encodeUtf8(t));
  field.setTextFormat(f);
  int w = static_cast<int>(field.textWidth() * dSclX);
  int count = 1;
  if (w + kWidthMargin > W) {
    std::u32string u;
    for (char32_t c : t) {
      u.push_back(c);
      field.setText(rt::encodeUtf8(u));
      field.setTextFormat(f);
      w = static_cast<int>(field.textWidth() * dSclX);
      // The line got too wide with this character, so the last space becomes the line break: "ab
      // cd" overflowing at "c" turns into "ab", a break and "c", and the count goes from 1 to 2.
      if (w + kWidthMargin > W) {
        count += 1;
        std::size_t p = u.rfind(U' ');
        if (p == std::u32string::npos) {
          p = u.size() - 1;
          // There is no space to break at. The extra 1000 lifts the count far above a usual line
          // limit, so fitText rejects this size.
          count += 1000;
        }
        u[p] = U'\n';
      }
    }
  }
  return count;
}

FitResult fitText(rt::TextField& field, rt::TextFormat& f, std::string_view text, int size,
                  int lines, double dSclX) {
  const int W = static_cast<int>(field.width());
  const int H = static_cast<int>(field.height());
  // The text as the field keeps it (line ends made "\n", bad bytes replaced).
  field.setText(text);
  const std::string t = field.text();
  // A tab reaches the next tab stop, so its width depends on where its line starts and the
  // line breaker's estimates do not hold: such texts are fitted literally, as wrapping fields
  // are.
  const bool wraps = (field.multiline() && field.wordWrap()) || t.find('\t') != std::string::npos;

  auto fitsNow = [&] {
    // In a field of 200 x 100 the text may be 195 wide after scaling and 95 high.
    return field.textHeight() + kSpare <= H && field.textWidth() * dSclX + kSpare <= W;
  };
  std::unique_ptr<LineBreaker> breaker;
  if (!wraps)
    breaker =
        std::make_unique<LineBreaker>(rt::decodeUtf8(t), styleOf(field, f), field.width(), dSclX);

  FitResult r;
  bool first = true;
  for (;;) {
    // Removes the breaks made for the previous size; it also leaves the unbroken text in the field
    // when one of the next two lines gives up.
    field.setText(t);
    if (++r.tries > kMaxTries) break;
    if (!first && size <= 1) break;
    // A start size of 20 tries 19 first, then 18; a start size of 1 or less still tries 1.
    size = first ? std::max(size - 1, 1) : size - 1;
    first = false;
    f.size = size;
    if (wraps) {
      field.setTextFormat(f);
      int n = claclLen(field, f, dSclX);
      if (n <= lines && fitsNow()) {
        r.fitted = true;
        break;
      }
      continue;
    }
    // The limit is turned back into unscaled units: with W 200 and dSclX 0.5 it is 195 / 0.5 =
    // 390.
    if (breaker->cannotFit(size, lines, (W - kSpare) / dSclX)) continue;
    LineBreaker::Count c = breaker->count(size, lines);
    if (c.count > lines || c.lastOver) continue;
    field.setText(rt::encodeUtf8(c.text));
    field.setTextFormat(f);
    // The breaker can only rule a size out; the field's real layout decides.
    if (fitsNow()) {
      r.fitted = true;
      break;
    }
  }
  // Giving up at the limit leaves the counter at 101.
  r.tries = std::min(r.tries, kMaxTries);
  r.size = size;
  f.size = size;
  r.text = field.text();
  return r;
}

}  // namespace sf::loc
