/*
 * Turns a paint into the current source of a Cairo context. setSource branches on the type the
 * variant holds: a solid colour is set directly, while both gradients go through setPattern, which
 * adds the stops and passes the pattern to the context.
 */
#include "runtime/gfx/detail/cairo_paint.hpp"

#include <algorithm>

namespace rt::detail {
namespace {

// For 0xFF8000, shift 8 picks 0x80, and 128 / 255 gives about 0.502.
double channel(std::uint32_t rgb, int shift) { return ((rgb >> shift) & 0xFF) / 255.0; }

void addStops(cairo_pattern_t* p, const std::vector<GradientStop>& stops) {
  for (const GradientStop& s : stops) {
    cairo_pattern_add_color_stop_rgba(p, std::clamp(s.offset, 0.0, 1.0), channel(s.rgb, 16),
                                      channel(s.rgb, 8), channel(s.rgb, 0),
                                      std::clamp(s.alpha, 0.0, 1.0));
  }
}

void setPattern(cairo_t* cr, cairo_pattern_t* p, const std::vector<GradientStop>& stops) {
  addStops(p, stops);
  cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
  cairo_set_source(cr, p);
  // The context holds its own reference after cairo_set_source, so this releases the creator's;
  // without it each gradient would leak.
  cairo_pattern_destroy(p);
}

}  // namespace

void setSource(cairo_t* cr, const Paint& paint) {
  if (auto* s = std::get_if<SolidFill>(&paint)) {
    cairo_set_source_rgba(cr, channel(s->rgb, 16), channel(s->rgb, 8), channel(s->rgb, 0),
                          std::clamp(s->alpha, 0.0, 1.0));
  } else if (auto* l = std::get_if<LinearGradient>(&paint)) {
    if (l->stops.empty()) return cairo_set_source_rgba(cr, 0, 0, 0, 0);
    setPattern(cr, cairo_pattern_create_linear(l->from.x, l->from.y, l->to.x, l->to.y), l->stops);
  } else if (auto* r = std::get_if<RadialGradient>(&paint)) {
    if (r->stops.empty()) return cairo_set_source_rgba(cr, 0, 0, 0, 0);
    Point f = r->focus.value_or(r->center);
    // A radius below 1e-6 is raised to that, so the outer circle keeps a positive size.
    setPattern(cr,
               cairo_pattern_create_radial(f.x, f.y, 0, r->center.x, r->center.y,
                                           std::max(r->radius, 1e-6)),
               r->stops);
  }
}

}  // namespace rt::detail
