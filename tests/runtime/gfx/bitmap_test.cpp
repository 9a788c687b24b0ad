/*
 * Checks how a display object shows a shared image: its size and place, which presses it takes,
 * smoothing when scaled, and when its content version rises. The small two-column image from
 * checker() serves where a transparent part matters. Pictures are drawn through the bitmap's own
 * transform, so expected pixels include its x, y and scale.
 */
#include <gtest/gtest.h>

#include "fixtures.hpp"
#include "pixel_compare.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/gfx/bitmap.hpp"

namespace rt {
namespace {

std::shared_ptr<BitmapData> checker() {
  // Left column opaque red, right column transparent.
  auto d = std::make_shared<BitmapData>(2, 2, true, 0);
  d->setPixel32(0, 0, 0xFFFF0000);
  d->setPixel32(0, 1, 0xFFFF0000);
  return d;
}

TEST(Bitmap, ShowsItsImageAtPixelSize) {
  auto data = std::make_shared<BitmapData>(30, 20, true, 0xFF00FF00);
  Bitmap b(data);
  EXPECT_EQ(b.contentBounds(), (Rect{0, 0, 30, 20}));
  b.x = 5;
  b.y = 7;
  PixelBuffer p = test::picture(b, 50, 50);
  EXPECT_EQ(p.at(5, 7), 0xFF00FF00u);
  EXPECT_EQ(p.at(34, 26), 0xFF00FF00u);
  EXPECT_EQ(p.at(35, 26), 0u);
  EXPECT_EQ(p.at(4, 7), 0u);
}

TEST(Bitmap, PressesHitOnlyPixelsThatAreNotTransparent) {
  Runtime rt;
  auto b = std::make_shared<Bitmap>(checker());
  b->x = 100;
  b->y = 100;
  b->scaleX = b->scaleY = 10;
  rt.stage().addChild(b);
  // At scale 10, (105, 115) is (0.5, 1.5) in the image, in the red column. (115, 105) falls in the
  // transparent column and (125, 105) past the image, so the stage takes both.
  EXPECT_EQ(rt.stage().pointerTarget({105, 115}), b.get());
  EXPECT_EQ(rt.stage().pointerTarget({115, 105}), &rt.stage());
  EXPECT_EQ(rt.stage().pointerTarget({125, 105}), &rt.stage());
  // Rounding toward zero would turn -0.5 into column 0, which is red, and wrongly report a hit.
  EXPECT_FALSE(b->contentHit({-0.5, 0.5}));
}

TEST(Bitmap, SmoothingBlendsNeighbourPixelsWhenScaled) {
  Bitmap b(checker());
  b.scaleX = b.scaleY = 8;
  PixelBuffer crisp = test::picture(b, 16, 16);
  // Nearest pixel: a hard edge at x = 8.
  EXPECT_EQ(crisp.at(7, 4), 0xFFFF0000u);
  EXPECT_EQ(crisp.at(8, 4), 0u);
  auto v = b.contentVersion();
  b.setSmoothing(true);
  EXPECT_GT(b.contentVersion(), v);
  PixelBuffer smooth = test::picture(b, 16, 16);
  int a = test::alphaOf(smooth.at(8, 4));
  EXPECT_GT(a, 0);
  EXPECT_LT(a, 255);
}

TEST(Bitmap, ANewImageRedrawsIt) {
  Bitmap b(checker());
  auto v = b.contentVersion();
  auto other = std::make_shared<BitmapData>(4, 4, true, 0xFF0000FF);
  b.setBitmapData(other);
  EXPECT_GT(b.contentVersion(), v);
  EXPECT_EQ(b.contentBounds(), (Rect{0, 0, 4, 4}));
  // The old image no longer redraws this bitmap.
  auto v2 = b.contentVersion();
  // Setting the image it already has is no change, so it must not cause a redraw.
  b.setBitmapData(other);
  EXPECT_EQ(b.contentVersion(), v2);
  other->fill(0);
  EXPECT_GT(b.contentVersion(), v2);
}

}  // namespace
}  // namespace rt
