#pragma once
// A plain 32-bit image: premultiplied ARGB, one native-endian uint32 per pixel, rows packed
// (stride = width). The same layout as Cairo's ARGB32, so the drawing layer wraps it directly.
#include <cstdint>
#include <vector>

namespace rt {

struct PixelBuffer {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;

  PixelBuffer() = default;
  PixelBuffer(int w, int h, std::uint32_t fill = 0)
      : width(w),
        height(h),
        argb(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}
  bool empty() const { return width <= 0 || height <= 0; }
  std::uint32_t& at(int x, int y) {
    return argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x)];
  }
  std::uint32_t at(int x, int y) const {
    return argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x)];
  }
};

}  // namespace rt
