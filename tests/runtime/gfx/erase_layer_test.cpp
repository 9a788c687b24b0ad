// The erase layer wipes one circle at a time, yet must give exactly the pixels of the literal
// redraw (every circle so far filled into a brush picture, erased from a fresh opaque layer),
// and the renderer must repaint only the wiped box.
#include "runtime/gfx/erase_layer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fixtures.hpp"
#include "pixel_compare.hpp"
#include "runtime/core/stage.hpp"
#include "runtime/gfx/stage_renderer.hpp"

namespace rt {
namespace {

constexpr double kRadius = 40;

// A stroke as the pointer gives it: slow runs of overlapping circles, fast jumps, sub-pixel
// positions, and circles that leave the layer's edges.
std::vector<Point> scriptedStroke() {
  std::vector<Point> pts;
  for (int i = 0; i < 40; ++i) pts.push_back({200 + 6.3 * i, 300 + 40 * std::sin(i * 0.3)});
  for (int i = 0; i < 12; ++i) pts.push_back({700 + 55.5 * (i % 6), 120 + 97.25 * (i / 6)});
  pts.push_back({5, 5});
  pts.push_back({1279.5, 767.25});
  pts.push_back({-30, 400});
  for (int i = 0; i < 20; ++i) pts.push_back({640.125 + i * 0.5, 384.375});  // one spot, again
  return pts;
}

// The literal redraw after each move.
struct LiteralCover {
  BitmapData layer{1280, 768, true, 0xFFFFFFFF};
  BitmapData brush{1280, 768, true, 0};
  Shape path;
  void add(Point p) {
    path.graphics().beginFill(0);
    path.graphics().drawCircle(p.x, p.y, kRadius);
    path.graphics().endFill();
    brush.clear();
    brush.draw(path);
    layer.fill(0xFFFFFFFF);
    layer.draw(brush, {}, 1, BlendMode::Erase);
  }
};

TEST(EraseLayer, EachWipeGivesThePixelsOfTheLiteralFullRedraw) {
  EraseLayer cover(1280, 768);
  LiteralCover literal;
  int step = 0;
  for (Point p : scriptedStroke()) {
    cover.wipe(p, kRadius);
    literal.add(p);
    ASSERT_TRUE(test::picturesMatch(literal.layer.pixels(), cover.data()->pixels(),
                                    "erase-step-" + std::to_string(step)))
        << "after move " << step << " at " << p.x << ", " << p.y;
    ++step;
  }
  EXPECT_EQ(cover.wipes(), step);
}

TEST(EraseLayer, AWipeChangesOnlyItsCircleBoxAndResetMakesItOpaqueAgain) {
  EraseLayer cover(1280, 768);
  auto before = cover.data()->version();
  cover.wipe({300.5, 200}, kRadius);
  Rect box = cover.data()->changedSince(before);
  EXPECT_LE(box.width, 2 * kRadius + 4);
  EXPECT_LE(box.height, 2 * kRadius + 4);
  EXPECT_TRUE(box.contains({300.5 - kRadius, 200}) && box.contains({300.5 + kRadius - 1, 200}));
  EXPECT_EQ(cover.data()->getPixel32(300, 200), 0u);
  EXPECT_EQ(cover.data()->getPixel32(300, 260), 0xFFFFFFFFu);
  cover.reset();
  EXPECT_EQ(cover.wipes(), 0);
  EXPECT_EQ(cover.data()->getPixel32(300, 200), 0xFFFFFFFFu);
  EXPECT_FALSE(cover.view()->mouseEnabled);
}

TEST(EraseLayer, TheRendererRepaintsOnlyTheWipedBoxOfAFullStageMask) {
  auto stage = std::make_shared<Stage>();
  stage->addChild(test::rectShape(0, 0, 1280, 768, 0x3366AA));
  auto coverArt = std::make_shared<Sprite>();
  coverArt->addChild(test::rectShape(0, 0, 1280, 768, 0xF7A8C4));
  coverArt->addChild(test::circleShape(640, 384, 200, 0x884422));
  coverArt->cacheAsBitmap = true;
  stage->addChild(coverArt);
  EraseLayer cover(1280, 768);
  auto holder = std::make_shared<Sprite>();
  holder->addChild(cover.view());
  stage->addChild(holder);
  coverArt->setMask(cover.view());
  StageRenderer r;
  r.render(*stage);
  // What the cover hides at first is made over the next frames.
  for (int i = 0; i < 10 && r.stats().picturesWaiting > 0; ++i) r.render(*stage);
  ASSERT_EQ(r.stats().picturesWaiting, 0);
  int step = 0;
  for (Point p : scriptedStroke()) {
    cover.wipe(p, kRadius);
    // Two moves between frames now and then (then both boxes are repainted).
    if (step % 7 == 3) {
      ++step;
      continue;
    }
    const PixelBuffer& got = r.render(*stage);
    const bool oneMove = step % 7 != 4;
    ASSERT_TRUE(
        test::picturesMatch(test::freshFrame(*stage), got, "masked-step-" + std::to_string(step)))
        << "move " << step;
    EXPECT_EQ(r.stats().layersMade, 0) << "move " << step;
    if (oneMove) {
      EXPECT_LE(r.stats().repaintedPixels, 84 * 84) << "move " << step;
    }
    ++step;
  }
  // A fresh cover for the next spreading shows everything again.
  cover.reset();
  EXPECT_TRUE(test::picturesMatch(test::freshFrame(*stage), r.render(*stage), "masked-reset"));
}

}  // namespace
}  // namespace rt
