#pragma once
// Internal: Pango layout of rich text, shared by TextField and rt::text::measure. Never
// included by game code. One thread: the shared context and the caches are not locked (the
// warm-up's thread has them to itself until the first use waits for it).
#include <pango/pangocairo.h>

#include <string>
#include <string_view>
#include <vector>

#include "runtime/text/rich_text.hpp"

namespace rt::text::detail {

// The one font map and context of the process: 1 unit = 1 pixel at scale 1, no hinting and
// unrounded glyph positions, so measures do not depend on the scale the stage is drawn at.
PangoContext* sharedContext();
// Ends the warm-up first if one is running (see rt::text::warmUp); every entry to Pango,
// fontconfig or the font caches calls it.
void waitForWarmUp();
void startWarmUp(std::string language);

// Lower case with "-" separators ("pt-BR" -> "pt-br"); fontconfig and Pango compare these.
std::string normalizeLanguage(std::string_view tag);

// The factor on the line box of a run of `script` drawn by its own face: the CJK and looped
// Thai faces have line boxes about 1.3 to 1.45 times the Latin face's, which would make every
// text in those scripts fit at three quarters of the Latin size; their lines are drawn on a
// box like the Latin one instead (the glyphs keep their size).
double lineBoxFactor(PangoScript script);
// The comma-separated family list for one run of `script` in language `runLanguage`.
const std::string& familyList(PangoScript script, const std::string& runLanguage,
                              const std::string& requested);
// The language a run of `script` is shaped and matched in, in a field of `fieldLanguage`.
// `cjkLanguage` is what Han, kana and Hangul runs use (see cjkLanguage()).
std::string runLanguage(PangoScript script, const std::string& fieldLanguage,
                        const std::string& cjkLanguage);
// "ja", "ko", "zh-tw", "zh-hk" or "zh-cn": from the field's language, else from kana or Hangul
// in the text.
std::string cjkLanguage(const std::string& fieldLanguage, const std::u32string& text);

struct LineBox {
  PangoLayoutLine* line;   // owned by the layout
  int firstChar, endChar;  // characters [firstChar, endChar)
  // In field units, relative to the text area (the box less the gutter):
  double top, height;
  double baseline;  // from top
  double width;     // logical width
  double originX;   // logical x of the line relative to its origin
  TextAlign align;  // after mirroring right-to-left paragraphs
};

struct Metrics {
  double width = 0, height = 0;
  int lines = 1;
};

// Text is laid out with its sizes scaled so that the first character is kReferenceSize, and
// the results scaled back. Without hinting, layout is linear in size (to a few hundredths of a
// unit), and fontconfig is asked once per family and weight instead of once per size: its
// match costs about 3 ms, the layout of 250 characters about 0.1 ms, and a fitting tries many
// sizes.
inline constexpr double kReferenceSize = 100;

class Laid {
 public:
  Laid();
  ~Laid();
  Laid(const Laid&) = delete;
  Laid& operator=(const Laid&) = delete;

  // Lays out `text`; wrapWidth <= 0 does not wrap.
  void layOut(const RichText& text, double wrapWidth, const std::string& language);

  PangoLayout* layout() const { return layout_; }
  const std::vector<LineBox>& lines() const { return lines_; }
  const Metrics& metrics() const { return metrics_; }
  int byteOf(int charIndex) const { return byteOf_[static_cast<std::size_t>(charIndex)]; }
  int charOf(int byteIndex) const;
  // The layout's scale: Pango units = field units * scale() * PANGO_SCALE.
  double scale() const { return scale_; }
  double toUnits(int pango) const { return static_cast<double>(pango) / (PANGO_SCALE * scale_); }
  int toPango(double units) const { return pango_units_from_double(units * scale_); }
  // Left edge of a line's box in a text area `areaWidth` wide (the box less the gutters).
  static double lineX(const LineBox& l, double areaWidth);

 private:
  PangoLayout* layout_;
  double scale_ = 1;
  std::vector<int> byteOf_;
  std::vector<LineBox> lines_;
  Metrics metrics_;
};

// Does one step of making ready a face that laying out `text` first needs (its match, then
// its file and tables, then a shaping and line breaking of its script) and returns false; true
// once every face the text needs is ready.
bool prepareStep(const RichText& text, const std::string& language);

// Cached metrics of a layout (see measure.hpp); key() describes everything that changes them.
std::string metricsKey(const RichText& text, double wrapWidth, const std::string& language);
bool cachedMetrics(const std::string& key, Metrics& out);
void storeMetrics(const std::string& key, const Metrics& m);

}  // namespace rt::text::detail
