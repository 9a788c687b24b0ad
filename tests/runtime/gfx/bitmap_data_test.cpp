/*
 * Checks an image class by what can be read back from it. Cases build a small image, change it by
 * pixel writes, fills or draws, then compare single pixels, either as plain colours through
 * getPixel32 or as premultiplied storage through pixels(). Erase draws have cases of their own, in
 * which the alpha of a brush or shape is taken out of a white layer. Later cases follow the
 * version counter, disposal, cloning and the area reported as changed since an earlier version.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "fixtures.hpp"
#include "pixel_compare.hpp"
#include "runtime/gfx/bitmap.hpp"
#include "runtime/gfx/bitmap_data.hpp"

namespace rt {
namespace {

using test::alphaOf;

TEST(BitmapData, PixelsRoundTripThroughPremultipliedStorage) {
  BitmapData b(4, 4, true, 0);
  struct Case {
    std::uint32_t in, out;
  } cases[] = {
      {0xFF123456, 0xFF123456},  // opaque: exact
      {0x80FF0000, 0x80FF0000},  // half red survives premultiplying
      {0x00FFFFFF, 0x00000000},  // fully transparent has no colour
      {0x40808080, 0x40808080},
  };
  for (const Case& c : cases) {
    b.setPixel32(1, 1, c.in);
    EXPECT_EQ(b.getPixel32(1, 1), c.out) << std::hex << c.in;
  }
  b.setPixel32(1, 1, 0x80FF0000);
  // Storage holds colour times alpha: red 255 at alpha 0x80 is 255 * 128 / 255 = 128, hence 0x80
  // in the red byte.
  EXPECT_EQ(b.pixels().at(1, 1), 0x80800000u);
  // Outside: nothing happens, nothing is read.
  b.setPixel32(-1, 0, 0xFFFFFFFF);
  b.setPixel32(4, 0, 0xFFFFFFFF);
  EXPECT_EQ(b.getPixel32(4, 0), 0u);
  EXPECT_EQ(b.getPixel32(0, -1), 0u);
}

TEST(BitmapData, AnOpaqueImageStaysOpaque) {
  BitmapData b(3, 3, false, 0x00FF0000);
  EXPECT_EQ(b.getPixel32(0, 0), 0xFFFF0000u);
  b.clear();
  EXPECT_EQ(b.getPixel32(1, 1), 0xFF000000u);
  // Alpha 0x10 is dropped, not applied: green stays 0xFF instead of being scaled down.
  b.setPixel32(1, 1, 0x1000FF00);
  EXPECT_EQ(b.getPixel32(1, 1), 0xFF00FF00u);
  // Radius 5 covers the whole 3 x 3 image, whose corners are about 2.1 from the centre, so in a
  // transparent image this erase would empty pixel (1, 1).
  auto dot = test::circleShape(1.5, 1.5, 5, 0);
  b.draw(*dot, {}, 1, BlendMode::Erase);
  EXPECT_EQ(b.getPixel32(1, 1), 0xFF00FF00u);
}

TEST(BitmapData, FillRectSetsWholePixelsInsideTheImage) {
  BitmapData b(10, 10, true, 0);
  // Covers columns -5 to 2 and rows 2 to 4. The part left of the image is cut off, so (2, 4) is
  // the last pixel filled, and (3, 2) and (0, 5) are just beyond.
  b.fillRect({-5, 2, 8, 3}, 0xFFFF0000);
  EXPECT_EQ(b.getPixel32(0, 2), 0xFFFF0000u);
  EXPECT_EQ(b.getPixel32(2, 4), 0xFFFF0000u);
  EXPECT_EQ(b.getPixel32(3, 2), 0u);
  EXPECT_EQ(b.getPixel32(0, 5), 0u);
  // Filling replaces, it does not blend.
  b.fillRect({0, 0, 10, 10}, 0x20FFFFFF);
  EXPECT_EQ(b.getPixel32(2, 2), 0x20FFFFFFu);
}

TEST(BitmapData, SidesOutOfRangeAreRefused) {
  EXPECT_THROW(BitmapData(-1, 10), std::invalid_argument);
  EXPECT_THROW(BitmapData(10, BitmapData::kMaxSide + 1), std::invalid_argument);
  // Zero is a legal side: the image has no pixels, so even (0, 0) counts as outside and reads as
  // 0.
  BitmapData empty(0, 0);
  EXPECT_EQ(empty.getPixel32(0, 0), 0u);
}

TEST(BitmapData, DrawsAnImageThroughAMatrix) {
  BitmapData src(2, 2, true, 0xFF0000FF);
  src.setPixel32(1, 1, 0xFFFF0000);
  BitmapData dst(10, 10, true, 0);
  dst.draw(src, Matrix{1, 0, 0, 1, 3, 4});
  EXPECT_EQ(dst.getPixel32(3, 4), 0xFF0000FFu);
  EXPECT_EQ(dst.getPixel32(4, 5), 0xFFFF0000u);
  EXPECT_EQ(dst.getPixel32(5, 5), 0u);
  // Scaled 3x with nearest pixels.
  BitmapData big(10, 10, true, 0);
  // Source pixel (0, 0) spreads over 0 to 2 and (1, 1) over 3 to 5 on both axes, so (2, 2) and (3,
  // 3) sit on either side of the seam.
  big.draw(src, Matrix{3, 0, 0, 3, 0, 0});
  EXPECT_EQ(big.getPixel32(2, 2), 0xFF0000FFu);
  EXPECT_EQ(big.getPixel32(3, 3), 0xFFFF0000u);
  EXPECT_EQ(big.getPixel32(5, 5), 0xFFFF0000u);
  // With alpha, over what is there.
  BitmapData over(2, 2, true, 0xFFFFFFFF);
  over.draw(src, {}, 0.5);
  std::uint32_t p = over.getPixel32(0, 0);
  EXPECT_EQ(p >> 24, 0xFFu);
  // Half blue over white: red is 255 * (1 - 0.5) = 127.5, while blue is 255 in both and stays
  // full.
  EXPECT_NEAR(int((p >> 16) & 0xFF), 127, 2);
  EXPECT_EQ(p & 0xFF, 0xFFu);
}

TEST(BitmapData, DrawingIntoItselfReadsTheOldPixels) {
  BitmapData b(4, 1, true, 0);
  b.setPixel32(0, 0, 0xFFFF0000);
  b.setPixel32(1, 0, 0xFF00FF00);
  // Reading pixels already written by this same draw would carry red on into (2, 0), where the old
  // green is expected.
  b.draw(b, Matrix{1, 0, 0, 1, 1, 0}, 1, BlendMode::Normal);
  EXPECT_EQ(b.getPixel32(1, 0), 0xFFFF0000u);
  EXPECT_EQ(b.getPixel32(2, 0), 0xFF00FF00u);
}

// The spreading of the decorating level: an opaque layer loses alpha exactly inside circles.
TEST(BitmapData, EraseBlendClearsExactlyTheCircle) {
  const int n = 120;
  BitmapData layer(n, n, true, 0xFFFFFFFF);
  BitmapData brush(n, n, true, 0);
  Shape path;
  path.graphics().beginFill(0x123456);
  path.graphics().drawCircle(50, 60, 40);
  brush.draw(path);
  layer.draw(brush, {}, 1, BlendMode::Erase);
  int partial = 0;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Measured from the pixel's centre. Half a pixel's diagonal is about 0.7, so a centre nearer
      // than 39.3 means full cover by the radius-40 circle, one beyond 40.7 means none, and only
      // the ring between may be partial.
      double d = std::hypot(x + 0.5 - 50, y + 0.5 - 60);
      std::uint32_t p = layer.pixels().at(x, y);
      if (d < 39.3) {
        ASSERT_EQ(p, 0u) << x << "," << y;
      } else if (d > 40.7) {
        ASSERT_EQ(p, 0xFFFFFFFFu) << x << "," << y;  // colour and alpha untouched
      } else if (p != 0 && p != 0xFFFFFFFFu) {
        ++partial;
        // What is left of an edge pixel is still white, only less of it.
        EXPECT_EQ(p & 0xFF, p >> 24);
      }
    }
  EXPECT_GT(partial, 100);  // an antialiased edge

  // Refilled opaque, the layer is whole again.
  layer.fill(0xFFFFFFFF);
  EXPECT_EQ(layer.getPixel32(50, 60), 0xFFFFFFFFu);
}

TEST(BitmapData, EraseWithAlphaTakesThatShareOfAlpha) {
  BitmapData layer(20, 20, true, 0xFFFFFFFF);
  auto sq = test::rectShape(0, 0, 20, 20, 0);
  layer.draw(*sq, {}, 0.5, BlendMode::Erase);
  EXPECT_NEAR(alphaOf(layer.pixels().at(10, 10)), 128, 1);
}

TEST(BitmapData, BrushCirclesAccumulateIntoOneCut) {
  // Each step redraws the whole path, as the levels do.
  BitmapData layer(200, 100, true, 0xFFFFFFFF), brush(200, 100, true, 0);
  Shape path;
  path.graphics().beginFill(0);
  for (int step = 0; step < 3; ++step) {
    path.graphics().drawCircle(40 + 50 * step, 50, 30);
    // The path still holds the earlier circles, so brush and layer both start afresh; erasing from
    // the last result would take alpha from the same edge pixels twice.
    brush.clear();
    brush.draw(path);
    layer.fill(0xFFFFFFFF);
    layer.draw(brush, {}, 1, BlendMode::Erase);
  }
  // Centres are 40, 90 and 140. Columns 65 and 115 lie in two circles at once, 25 from either
  // centre, and must be cut as well.
  for (int cx : {40, 65, 90, 115, 140}) EXPECT_EQ(layer.getPixel32(cx, 50), 0u) << cx;
  EXPECT_EQ(layer.getPixel32(190, 50), 0xFFFFFFFFu);
  EXPECT_EQ(layer.getPixel32(65, 5), 0xFFFFFFFFu);
}

TEST(BitmapData, DrawingAnObjectUsesTheGivenMatrixForIt) {
  auto parent = std::make_shared<Sprite>();
  parent->x = 500;  // its own placement does not count
  parent->rotation = 45;
  parent->visible = false;  // nor does its visibility
  auto child = test::rectShape(0, 0, 4, 4, 0x00FF00);
  child->x = 2;
  parent->addChild(child);
  auto hidden = test::rectShape(0, 0, 4, 4, 0xFF0000);
  hidden->visible = false;  // a hidden child stays hidden
  parent->addChild(hidden);
  BitmapData b(20, 20, true, 0);
  // The matrix replaces the parent's placement, but the child keeps its x of 2 and covers columns
  // 12 to 15. Column 10 is covered by the hidden child alone, so red there would give it away.
  b.draw(*parent, Matrix{1, 0, 0, 1, 10, 10});
  EXPECT_EQ(b.getPixel32(13, 11), 0xFF00FF00u);
  EXPECT_EQ(b.getPixel32(10, 11), 0u);
  EXPECT_EQ(b.getPixel32(16, 11), 0u);
}

TEST(BitmapData, ChangesRedrawItsBitmapsAndDisposeEmptiesIt) {
  auto data = std::make_shared<BitmapData>(8, 8, true, 0xFF0000FF);
  Bitmap a(data), b(data);
  auto va = a.contentVersion(), vb = b.contentVersion();
  data->setPixel32(0, 0, 0);
  EXPECT_GT(a.contentVersion(), va);
  EXPECT_GT(b.contentVersion(), vb);
  auto before = data->version();
  data->dispose();
  EXPECT_TRUE(data->disposed());
  EXPECT_GT(data->version(), before);
  EXPECT_EQ(data->width(), 0);
  EXPECT_EQ(data->getPixel32(1, 1), 0u);
  // Filling and drawing after dispose are still allowed and must bring no pixels back.
  data->fill(0xFFFFFFFF);
  data->draw(*test::rectShape(0, 0, 8, 8, 0));
  EXPECT_TRUE(a.contentBounds().isEmpty());
  EXPECT_FALSE(a.contentHit({1, 1}));
  PixelBuffer p = test::picture(a, 8, 8);
  EXPECT_EQ(p.at(1, 1), 0u);
}

TEST(BitmapData, ACloneIsIndependent) {
  BitmapData a(2, 2, true, 0xFF00FF00);
  auto c = a.clone();
  a.fill(0);
  EXPECT_EQ(c->getPixel32(1, 1), 0xFF00FF00u);
  EXPECT_EQ(c->width(), 2);
}

}  // namespace
}  // namespace rt

namespace rt {
namespace {

TEST(BitmapData, KnowsWhatChangedSinceAnEarlierVersion) {
  BitmapData d(100, 80, true, 0xFFFFFFFF);
  auto v0 = d.version();
  EXPECT_TRUE(d.changedSince(v0).isEmpty());
  d.fillRect({10, 20, 5, 5}, 0);
  auto v1 = d.version();
  d.setPixel32(90, 70, 0);
  EXPECT_EQ(d.changedSince(v1), (Rect{90, 70, 1, 1}));
  // One rectangle holds both changes: x from 10 to 91 and y from 20 to 71, so 81 by 51.
  EXPECT_EQ(d.changedSince(v0), (Rect{10, 20, 81, 51}));
  // A clipped draw touches and reports only its clip, even where the drawing reaches beyond.
  auto v2 = d.version();
  auto big = test::rectShape(0, 0, 100, 80, 0xFF0000);
  d.draw(*big, {}, 1, BlendMode::Normal, Rect{40, 30, 10, 10});
  EXPECT_EQ(d.changedSince(v2), (Rect{40, 30, 10, 10}));
  EXPECT_EQ(d.getPixel32(45, 35), 0xFFFF0000u);
  EXPECT_EQ(d.getPixel32(39, 35), 0xFFFFFFFFu);
  EXPECT_EQ(d.getPixel32(50, 35), 0xFFFFFFFFu);
  // Many small changes later, an old version still gets an area holding all of them.
  for (int i = 0; i < 100; ++i) d.setPixel32(i, 0, 0);
  Rect r = d.changedSince(v0);
  EXPECT_TRUE(r.contains({10, 20}) && r.contains({99, 0}) && r.contains({90, 70}));
  // One version back covers only the loop's last write, at i = 99, so a single pixel write must
  // count as one version.
  EXPECT_EQ(d.changedSince(d.version() - 1), (Rect{99, 0, 1, 1}));
  // New pixels of another size change everything.
  auto v3 = d.version();
  d.setPixels(PixelBuffer(120, 10));
  // The area spans the old 100 x 80 and the new 120 x 10 together, so the rows that are gone are
  // reported too.
  EXPECT_EQ(d.changedSince(v3), (Rect{0, 0, 120, 80}));
}

}  // namespace
}  // namespace rt
