#include "runtime/gfx/glow.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rt {
namespace {

// Every step is integer arithmetic, so a layer's glow depends only on its pixels.
int passes(const GlowFilter& g) { return std::clamp(g.quality, 0, 15); }

int boxWidth(double blur) {
  if (!(blur > 1)) return 1;
  return static_cast<int>(std::lround(std::min(blur, 255.0)));
}

std::uint32_t div255(std::uint32_t v) { return (v + 127) / 255; }

// One box pass over `n` values spaced `step` apart; outside the run the value is `edge`.
void boxPass(int* v, int n, int step, int width, bool leftHeavy, int edge, std::vector<int>& tmp) {
  int l = (width - 1) / 2, r = width - 1 - l;
  if (!leftHeavy) std::swap(l, r);
  tmp.resize(static_cast<std::size_t>(n));
  auto at = [&](int i) {
    return (i < 0 || i >= n) ? edge : v[static_cast<std::ptrdiff_t>(i) * step];
  };
  int sum = 0;
  for (int i = -l; i <= r; ++i) sum += at(i);
  for (int i = 0; i < n; ++i) {
    tmp[static_cast<std::size_t>(i)] = (sum + width / 2) / width;
    sum += at(i + r + 1) - at(i - l);
  }
  for (int i = 0; i < n; ++i)
    v[static_cast<std::ptrdiff_t>(i) * step] = tmp[static_cast<std::size_t>(i)];
}

}  // namespace

GlowExtent glowExtent(const GlowFilter& g) {
  int p = passes(g);
  if (p == 0 || g.alpha <= 0) return {};
  return {p * (boxWidth(g.blurX) / 2), p * (boxWidth(g.blurY) / 2)};
}

void applyGlow(const GlowFilter& g, std::uint32_t* px, int w, int h, int stride) {
  if (w <= 0 || h <= 0 || !px) return;
  auto row = [&](int y) {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(px) +
                                            static_cast<std::ptrdiff_t>(y) * stride);
  };
  const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  // The shape's alpha (inverted for an inner glow), blurred.
  std::vector<int> a(n);
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* r = row(y);
    for (int x = 0; x < w; ++x) {
      int alpha = static_cast<int>(r[x] >> 24);
      a[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
          g.inner ? 255 - alpha : alpha;
    }
  }
  const int edge = g.inner ? 255 : 0;
  const int bx = boxWidth(g.blurX), by = boxWidth(g.blurY);
  std::vector<int> tmp;
  for (int p = 0; p < passes(g); ++p) {
    bool leftHeavy = (p % 2) == 0;
    if (bx > 1)
      for (int y = 0; y < h; ++y)
        boxPass(&a[static_cast<std::size_t>(y) * static_cast<std::size_t>(w)], w, 1, bx, leftHeavy,
                edge, tmp);
    if (by > 1)
      for (int x = 0; x < w; ++x)
        boxPass(&a[static_cast<std::size_t>(x)], h, w, by, leftHeavy, edge, tmp);
  }

  // Strength and the filter's alpha, in 1/65536 steps.
  const auto strength = static_cast<std::int64_t>(std::lround(std::max(0.0, g.strength) * 65536));
  const auto alpha = static_cast<std::int64_t>(std::lround(std::clamp(g.alpha, 0.0, 1.0) * 65536));
  const std::uint32_t cr = (g.color >> 16) & 0xFF, cg = (g.color >> 8) & 0xFF, cb = g.color & 0xFF;

  for (int y = 0; y < h; ++y) {
    std::uint32_t* r = row(y);
    for (int x = 0; x < w; ++x) {
      std::int64_t v = a[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                         static_cast<std::size_t>(x)];
      v = std::min<std::int64_t>(255, (v * strength + 32768) >> 16);
      const auto ga = static_cast<std::uint32_t>((v * alpha + 32768) >> 16);
      const std::uint32_t s = r[x];
      const std::uint32_t sa = s >> 24;
      // The glow pixel, premultiplied: channel c is colour * ga / 255.
      std::uint32_t gch[4] = {ga, div255(cr * ga), div255(cg * ga), div255(cb * ga)};
      std::uint32_t sch[4] = {sa, (s >> 16) & 0xFF, (s >> 8) & 0xFF, s & 0xFF};
      std::uint32_t out[4];
      for (int c = 0; c < 4; ++c) {
        if (!g.inner) {
          // Outer: the glow under the object, so only where it is not opaque.
          std::uint32_t under = div255(gch[c] * (255 - sa));
          out[c] = g.knockout ? under : std::min<std::uint32_t>(255, sch[c] + under);
        } else {
          // Inner: the glow only where the object is.
          std::uint32_t inside = div255(gch[c] * sa);
          out[c] = g.knockout ? inside
                              : std::min<std::uint32_t>(255, inside + div255(sch[c] * (255 - ga)));
        }
      }
      r[x] = (out[0] << 24) | (out[1] << 16) | (out[2] << 8) | out[3];
    }
  }
}

}  // namespace rt
