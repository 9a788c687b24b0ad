#pragma once
// What hides what: pictures drawn fully opaque over others make those invisible.
#include "runtime/gfx/detail/irect.hpp"
#include "runtime/gfx/detail/raster.hpp"

namespace rt::detail {

// A box of the picture (raster-local) whose pixels are all fully opaque: the middle row's
// longest opaque run, grown up and down while whole rows of it stay opaque. Worked out once per
// picture; empty for small pictures and for pixels owned elsewhere (bitmaps shown directly).
// A layer brought up to date in place is a new picture, looked at again.
IRect opaqueBox(const Raster& r);

}  // namespace rt::detail
