#pragma once
// Paints as Cairo sources.
#include <cairo.h>

#include "runtime/gfx/paint.hpp"

namespace rt::detail {

void setSource(cairo_t* cr, const Paint& paint);

}  // namespace rt::detail
