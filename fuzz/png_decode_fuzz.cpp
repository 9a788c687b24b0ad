// Fuzzes PNG decoding: any bytes give a clean failure or a consistent premultiplied image that
// survives encoding and decoding again.
#include <cstdint>

#include "runtime/core/log.hpp"
#include "runtime/device/png.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool quiet = (rt::log::setQuiet(true), true);
  (void)quiet;
  auto image = rt::decodePng(std::span<const std::uint8_t>(data, size));
  if (!image) return 0;
  if (image->width <= 0 || image->height <= 0 ||
      image->argb.size() !=
          static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height))
    __builtin_trap();
  for (std::uint32_t px : image->argb) {
    const std::uint32_t a = px >> 24;
    if (((px >> 16) & 0xFF) > a || ((px >> 8) & 0xFF) > a || (px & 0xFF) > a) __builtin_trap();
  }
  if (image->argb.size() > 4096) return 0;  // keep the round trip cheap
  auto png = rt::encodePng(*image);
  if (!png) __builtin_trap();
  auto again = rt::decodePng(*png);
  if (!again || again->argb != image->argb) __builtin_trap();
  return 0;
}
