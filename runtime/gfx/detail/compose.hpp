#pragma once
// Compositing finished pictures.
#include <cairo.h>

#include <vector>

#include "runtime/gfx/detail/scene.hpp"

namespace rt::detail {

// Draws the items over what `cr` holds, the target's corner being at (ox, oy); only items that
// meet `clip` (target pixels, when given) are drawn, and the caller clips the context.
void composite(cairo_t* cr, const std::vector<Item>& items, int ox, int oy,
               const IRect* clip = nullptr);

// The smallest rectangle outside which two pictures of the same size are equal (raster-local).
IRect differingArea(const Raster& a, const Raster& b);

}  // namespace rt::detail
