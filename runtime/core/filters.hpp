#pragma once
// Filters are plain descriptions; the renderer draws them.
#include <cstdint>
#include <variant>
#include <vector>

namespace rt {

// A soft glow around (or inside) the object's opaque pixels.
struct GlowFilter {
  std::uint32_t color = 0xFF0000;  // 0xRRGGBB
  double alpha = 1;
  double blurX = 6, blurY = 6;
  double strength = 2;
  int quality = 1;
  bool inner = false;
  bool knockout = false;
  friend bool operator==(const GlowFilter&, const GlowFilter&) = default;
};

using Filter = std::variant<GlowFilter>;
using FilterList = std::vector<Filter>;

}  // namespace rt
