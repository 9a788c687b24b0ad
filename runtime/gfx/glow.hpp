#pragma once
// Draws a glow filter onto a layer holding an object's picture.
#include <cstdint>

#include "runtime/core/filters.hpp"
#include "runtime/device/pixels.hpp"

namespace rt {

// Pixels by which a glow can reach beyond the object on each side.
struct GlowExtent {
  int x = 0, y = 0;
};
GlowExtent glowExtent(const GlowFilter& glow);

// Applies the glow in place to premultiplied ARGB pixels (rows `strideBytes` apart). The layer
// must already leave room for the extent around the object. Outer glow lies only where the
// object is not opaque; inner glow only where it is; knockout leaves out the object itself.
void applyGlow(const GlowFilter& glow, std::uint32_t* pixels, int width, int height,
               int strideBytes);
inline void applyGlow(const GlowFilter& glow, PixelBuffer& layer) {
  applyGlow(glow, layer.argb.data(), layer.width, layer.height, layer.width * 4);
}

}  // namespace rt
