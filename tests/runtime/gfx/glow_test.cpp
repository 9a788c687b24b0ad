/*
 * Draws a red square under a holder sprite that carries the glow filter, and checks the picture
 * pixel by pixel. Pixels are sorted by whether they lie in the square and, if not, by how far out
 * they are, which is compared with the reach of the blur. Outer, inner and knockout glows are
 * compared with a plain or an outer-glow picture of the same scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "fixtures.hpp"
#include "pixel_compare.hpp"
#include "runtime/gfx/glow.hpp"

namespace rt {
namespace {

using test::alphaOf;

// The hover glow of the levels: white, alpha 1, blur 5 x 5, strength 4, quality 4.
GlowFilter glow1() {
  GlowFilter g;
  g.color = 0xFFFFFF;
  g.alpha = 1;
  g.blurX = g.blurY = 5;
  g.strength = 4;
  g.quality = 4;
  return g;
}

constexpr int kSize = 80;
constexpr int kLeft = 30, kRight = 50;  // the square covers [30, 50) on both axes

// The filter goes on the holder, not on the square, so a test can swap filters and call draw()
// again on the same scene.
struct GlowScene {
  std::shared_ptr<Sprite> holder = std::make_shared<Sprite>();
  GlowScene() {
    holder->addChild(test::rectShape(kLeft, kLeft, kRight - kLeft, kRight - kLeft, 0xFF0000));
  }
  PixelBuffer draw() const { return test::picture(*holder, kSize, kSize); }
};

bool inside(int x, int y) { return x >= kLeft && x < kRight && y >= kLeft && y < kRight; }
// The larger of the two axis distances, since box blurs spread in a square and not a circle. It is
// 0 inside; x = 50 gives 1 and x = 58 gives 9, the first column out of reach of an extent of 8.
int outsideDistance(int x, int y) {
  int dx = std::max({kLeft - x, x - (kRight - 1), 0});
  int dy = std::max({kLeft - y, y - (kRight - 1), 0});
  return std::max(dx, dy);
}

TEST(Glow, ReachesAsFarAsItsBlurPasses) {
  EXPECT_EQ(glowExtent(glow1()).x, 8);  // 4 passes of a 5-pixel box, 2 on each side
  GlowFilter g = glow1();
  g.blurX = 1;
  g.quality = 2;
  // A 1-pixel box adds nothing on either side, while two passes of the 5-pixel box in y reach 2 *
  // 2 = 4.
  EXPECT_EQ(glowExtent(g).x, 0);
  EXPECT_EQ(glowExtent(g).y, 4);
}

TEST(Glow, OuterGlowLiesOutsideTheShapeOnly) {
  GlowScene plain;
  PixelBuffer before = plain.draw();
  GlowScene lit;
  lit.holder->filters = {glow1()};
  PixelBuffer after = lit.draw();
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      std::uint32_t p = after.at(x, y);
      if (inside(x, y)) {
        ASSERT_EQ(p, before.at(x, y)) << x << "," << y;
      } else if (outsideDistance(x, y) > 8) {
        ASSERT_EQ(p, 0u) << x << "," << y;
      } else {
        // White glow: premultiplied, so every channel equals alpha.
        ASSERT_EQ(test::redOf(p), alphaOf(p));
        ASSERT_EQ(test::blueOf(p), alphaOf(p));
      }
    }
  // Four box passes leave about 0.43 of full cover one pixel out; times 4 that is over 1 and is
  // cut off at 255.
  EXPECT_EQ(alphaOf(after.at(kRight, 40)), 255);  // strength 4 saturates next to the edge
  EXPECT_GT(alphaOf(after.at(kRight + 5, 40)), 0);
  EXPECT_GT(alphaOf(after.at(kRight + 3, 40)), alphaOf(after.at(kRight + 6, 40)));
}

TEST(Glow, KnockoutLeavesOnlyTheGlow) {
  GlowScene lit;
  lit.holder->filters = {glow1()};
  PixelBuffer outer = lit.draw();
  GlowFilter k = glow1();
  k.knockout = true;
  lit.holder->filters = {k};
  PixelBuffer ko = lit.draw();
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      if (inside(x, y)) {
        ASSERT_EQ(ko.at(x, y), 0u);
      } else {
        ASSERT_EQ(ko.at(x, y), outer.at(x, y));
      }
    }
}

TEST(Glow, InnerGlowLiesInsideTheShapeOnly) {
  GlowScene plain;
  PixelBuffer before = plain.draw();
  GlowScene lit;
  GlowFilter g = glow1();
  g.inner = true;
  // With strength 1 the glow fades inward from the edge instead of filling up at once.
  g.strength = 1;
  lit.holder->filters = {g};
  PixelBuffer after = lit.draw();
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      if (!inside(x, y)) {
        ASSERT_EQ(after.at(x, y), 0u) << x << "," << y;
      }
    }
  }
  // Whiter at the edge, untouched in the middle (more than the extent from every edge).
  EXPECT_GT(test::greenOf(after.at(kLeft, 40)), 0);
  EXPECT_EQ(alphaOf(after.at(kLeft, 40)), 255);
  EXPECT_EQ(after.at(40, 40), before.at(40, 40));

  g.knockout = true;
  lit.holder->filters = {g};
  PixelBuffer ko = lit.draw();
  // The centre is 10 from the edges and the glow reaches 8, so with the square knocked out nothing
  // is left there.
  EXPECT_EQ(ko.at(40, 40), 0u);
  EXPECT_GT(alphaOf(ko.at(kLeft, 40)), 0);
}

TEST(Glow, ColourAndAlphaTintTheGlow) {
  GlowScene lit;
  GlowFilter g = glow1();
  g.color = 0x0000FF;
  g.alpha = 0.5;
  lit.holder->filters = {g};
  PixelBuffer p = lit.draw();
  std::uint32_t px = p.at(kRight, 40);
  // The glow is saturated here, so its alpha comes down to the filter's own 0.5, or 127.5 of 255.
  EXPECT_NEAR(alphaOf(px), 128, 1);
  EXPECT_EQ(test::redOf(px), 0);
  EXPECT_EQ(test::blueOf(px), alphaOf(px));
}

}  // namespace
}  // namespace rt
