/*
 * Turns a UTF-8 string and a single style into metrics, per-character advances or one warm-up
 * step. The three entry points first build a one-style RichText with normalized breaks and settle
 * the language. measure() asks the metrics cache before it lays anything out, while advances()
 * needs the glyphs and so lays out any non-empty text. Both use one static layout, so what is read
 * from it holds only until the next layout.
 */
#include "runtime/text/measure.hpp"

#include "runtime/text/engine.hpp"
#include "runtime/text/fonts.hpp"

namespace rt::text {
namespace {

detail::RichText richText(std::string_view utf8, const TextStyle& style) {
  detail::CharStyle cs;
  cs.size = style.size;
  cs.bold = style.bold;
  cs.italic = style.italic;
  cs.font = style.family;
  detail::RichText t;
  t.append(detail::normalizeBreaks(rt::decodeUtf8(utf8)), cs);
  return t;
}

std::string languageOf(const TextStyle& style) {
  return style.language.empty() ? language() : style.language;
}

// One layout reused for every measure: creating layouts costs more than laying them out.
detail::Laid& scratch() {
  static detail::Laid laid;
  return laid;
}

}  // namespace

TextMetrics measure(std::string_view utf8, const TextStyle& style, double wrapWidth) {
  detail::RichText t = richText(utf8, style);
  std::string lang = languageOf(style);
  std::string key = detail::metricsKey(t, wrapWidth, lang);
  detail::Metrics m;
  if (!detail::cachedMetrics(key, m)) {
    scratch().layOut(t, wrapWidth, lang);
    m = scratch().metrics();
    detail::storeMetrics(key, m);
  }
  return {m.width, m.height, m.lines};
}

bool prepare(std::string_view utf8, const TextStyle& style) {
  return detail::prepareStep(richText(utf8, style), languageOf(style));
}

std::vector<double> advances(std::string_view utf8, const TextStyle& style) {
  detail::RichText t = richText(utf8, style);
  // One slot per code point after break normalization: "a\r\nb" gives three entries, not four.
  std::vector<double> out(static_cast<std::size_t>(t.size()), 0.0);
  if (t.empty()) return out;
  detail::Laid& laid = scratch();
  laid.layOut(t, 0, languageOf(style));
  // Every glyph's width goes to the first character of its cluster.
  for (const detail::LineBox& line : laid.lines()) {
    for (GSList* l = line.line->runs; l; l = l->next) {
      auto* run = static_cast<PangoGlyphItem*>(l->data);
      PangoGlyphString* glyphs = run->glyphs;
      int offset = run->item->offset;
      for (int g = 0; g < glyphs->num_glyphs; ++g) {
        // Cluster positions are byte offsets within the run's item, so the item's own offset is
        // added before the byte index is turned into a character index.
        int c = laid.charOf(offset + glyphs->log_clusters[g]);
        if (c >= 0 && c < t.size())
          out[static_cast<std::size_t>(c)] += laid.toUnits(glyphs->glyphs[g].geometry.width);
      }
    }
  }
  return out;
}

}  // namespace rt::text
