/*
 * Paints finished pictures onto a Cairo context in list order, and finds the bounding box of the
 * pixels in which two pictures differ. The two functions share no state.
 */
#include "runtime/gfx/detail/compose.hpp"

#include <cstring>

namespace rt::detail {

void composite(cairo_t* cr, const std::vector<Item>& items, int ox, int oy, const IRect* clip) {
  for (const Item& it : items) {
    if (clip && !it.rect().intersects(*clip)) continue;
    cairo_set_source_surface(cr, it.raster->surface.get(), it.x - ox, it.y - oy);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    if (it.alpha >= 1)
      cairo_paint(cr);
    else
      cairo_paint_with_alpha(cr, it.alpha);
  }
  // Replacing the source makes the context let go of the last picture's surface.
  cairo_set_source_rgba(cr, 0, 0, 0, 0);
}

IRect differingArea(const Raster& a, const Raster& b) {
  const int w = a.width(), h = a.height();
  if (w != b.width() || h != b.height())
    return {0, 0, std::max(w, b.width()), std::max(h, b.height())};
  a.surface.data();
  b.surface.data();
  int top = -1, bottom = -1, left = w, right = -1;
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* ra = a.surface.row(y);
    const std::uint32_t* rb = b.surface.row(y);
    if (std::memcmp(ra, rb, static_cast<std::size_t>(w) * 4) == 0) continue;
    if (top < 0) top = y;
    bottom = y;
    // Each scan stops at the bounds found so far: after a row differing in columns 10 to 20, one
    // differing in 5 to 8 moves left to 5 and keeps right at 20, a width of 16.
    int l = 0;
    while (l < left && ra[l] == rb[l]) ++l;
    left = std::min(left, l);
    int r = w - 1;
    while (r > right && ra[r] == rb[r]) --r;
    right = std::max(right, r);
  }
  if (top < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace rt::detail
