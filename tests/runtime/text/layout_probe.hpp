/*
 * Walks the layout held by a text field and copies what it finds into plain values, so the results
 * do not depend on the layout afterwards.
 */
#pragma once
// Reads back what Pango did with a field: the face of every run, unknown glyphs.
#include <pango/pangocairo.h>

#include <string>
#include <vector>

#include "runtime/text/text_field.hpp"

namespace rt::test {

struct RunFace {
  std::string text;
  std::string family;
  int weight;
};

// The layout is borrowed from the field, so callers must not release it.
inline PangoLayout* layoutOf(const TextField& f) {
  return static_cast<PangoLayout*>(f.pangoLayoutForInspection());
}

inline std::vector<RunFace> runFaces(const TextField& f) {
  std::vector<RunFace> out;
  PangoLayout* layout = layoutOf(f);
  const char* text = pango_layout_get_text(layout);
  PangoLayoutIter* it = pango_layout_get_iter(layout);
  do {
    PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
    // Pango gives a null run at each line's end; continue still evaluates the loop condition, so
    // the iterator moves on.
    if (!run) continue;  // end of line
    PangoFontDescription* d = pango_font_describe(run->item->analysis.font);
    // Offsets and lengths are in bytes. The family name is copied before its description is freed.
    out.push_back(
        {std::string(text + run->item->offset, static_cast<std::size_t>(run->item->length)),
         pango_font_description_get_family(d),
         static_cast<int>(pango_font_description_get_weight(d))});
    pango_font_description_free(d);
  } while (pango_layout_iter_next_run(it));
  pango_layout_iter_free(it);
  return out;
}

inline int unknownGlyphs(const TextField& f) {
  return pango_layout_get_unknown_glyphs_count(layoutOf(f));
}

}  // namespace rt::test
