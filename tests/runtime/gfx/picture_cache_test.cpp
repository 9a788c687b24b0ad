// What the renderer keeps: shared drawings, pictures of objects off the stage, big pictures on
// whole pixels. Whatever it keeps, each frame is the one a fresh renderer draws.
#include <gtest/gtest.h>

#include "fixtures.hpp"
#include "pixel_compare.hpp"
#include "runtime/core/stage.hpp"
#include "runtime/gfx/bitmap.hpp"
#include "runtime/gfx/stage_renderer.hpp"

namespace rt {
namespace {

using test::rectShape;

std::shared_ptr<Shape> copyOf(const Shape& s) {
  auto c = std::make_shared<Shape>();
  c->graphics() = s.graphics();
  return c;
}

TEST(SharedDrawing, CopiesShareUntilOneChanges) {
  auto a = rectShape(0, 0, 40, 30, 0xFF0000);
  auto b = copyOf(*a);
  ASSERT_TRUE(a->sharedContent());
  EXPECT_EQ(a->sharedContent(), b->sharedContent());
  auto held = a->sharedContent();
  const auto v = a->contentVersion();

  b->graphics().beginFill(0x00FF00);
  b->graphics().drawRect(100, 100, 10, 10);
  EXPECT_NE(b->sharedContent(), held);
  EXPECT_EQ(a->sharedContent(), held);
  EXPECT_EQ(a->contentVersion(), v);
  EXPECT_EQ(a->contentBounds(), (Rect{0, 0, 40, 30}));
  EXPECT_EQ(b->contentBounds(), (Rect{0, 0, 110, 110}));
  EXPECT_FALSE(a->contentHit({105, 105}));
  EXPECT_TRUE(b->contentHit({105, 105}));

  // Even a drawing nobody else shares gets a new token once a token of it is held.
  a->graphics().drawRect(50, 0, 5, 5);
  EXPECT_NE(a->sharedContent(), held);
  a->graphics().clear();
  EXPECT_EQ(a->sharedContent(), nullptr);
}

struct Twins : ::testing::Test {
  std::shared_ptr<Stage> stage = std::make_shared<Stage>();
  std::shared_ptr<Shape> a = test::circleShape(0, 0, 40, 0x2060C0);
  std::shared_ptr<Shape> b = copyOf(*a);
  StageRenderer r;
  void SetUp() override {
    a->x = 100, a->y = 100;
    b->x = 300, b->y = 100;
    stage->addChild(a);
    stage->addChild(b);
  }
};

TEST_F(Twins, ShareOnePictureAndChangeApart) {
  r.render(*stage);
  EXPECT_EQ(r.stats().rastersMade, 1);
  // A third copy, on another quarter pixel, needs a picture of its own.
  auto c = copyOf(*a);
  c->x = 500.25, c->y = 100;
  stage->addChild(c);
  r.render(*stage);
  EXPECT_EQ(r.stats().rastersMade, 1);

  // Redrawing one copy leaves the others and their kept picture as they were.
  b->graphics().clear();
  b->graphics().beginFill(0x00AA00);
  b->graphics().drawRect(-20, -20, 40, 40);
  const PixelBuffer& got = r.render(*stage);
  EXPECT_EQ(r.stats().rastersMade, 1);
  EXPECT_TRUE(test::picturesMatch(test::freshFrame(*stage), got, "twins-apart"));
  EXPECT_EQ(got.at(100, 100), 0xFF2060C0u);
  EXPECT_EQ(got.at(300, 100), 0xFF00AA00u);
  EXPECT_EQ(got.at(300, 135), 0xFFFFFFFFu);
}

TEST_F(Twins, AnotherObjectShowingAKeptDrawingDrawsNothingNew) {
  r.render(*stage);
  stage->removeChild(a.get());
  stage->removeChild(b.get());
  b = nullptr;
  auto later = copyOf(*a);
  later->x = 700, later->y = 400;
  stage->addChild(later);
  const PixelBuffer& got = r.render(*stage);
  EXPECT_EQ(r.stats().rastersMade, 0);
  EXPECT_TRUE(test::picturesMatch(test::freshFrame(*stage), got, "twins-later"));
  // Off the display list for long, its pictures go, though copies of the drawing live.
  stage->removeChildren();
  for (int frame = 0; frame < 400; ++frame) r.render(*stage);
  EXPECT_EQ(r.stats().cacheBytes, 0u);
}

TEST(PictureKeeping, OffTheStageKeepsPicturesRemovedDropsThem) {
  // A turned bitmap: content that is the object's own, rasterised per transform.
  auto stage = std::make_shared<Stage>();
  auto data = std::make_shared<BitmapData>(80, 60, true, 0xFF884422);
  auto parked = std::make_shared<Bitmap>(data, true);
  auto removed = std::make_shared<Bitmap>(data, true);
  for (auto& b : {parked, removed}) {
    b->rotation = 20;
    b->x = 200, b->y = 200;
    stage->addChild(b);
  }
  removed->x = 600;
  StageRenderer r;
  r.render(*stage);
  ASSERT_EQ(r.stats().rastersMade, 2);
  const std::size_t both = r.stats().cacheBytes;

  parked->y = -2000;
  stage->removeChild(removed.get());
  for (int frame = 0; frame < 400; ++frame) r.render(*stage);
  EXPECT_LT(r.stats().cacheBytes, both);
  EXPECT_GT(r.stats().cacheBytes, 0u);

  parked->y = 200;
  stage->addChild(removed);
  r.render(*stage);
  EXPECT_EQ(r.stats().rastersMade, 1);  // only the removed one's picture is drawn again

  // Pictures of a transform long left go while the object stays; the one it shows stays.
  parked->rotation = 45;
  r.render(*stage);
  const std::size_t twoAngles = r.stats().cacheBytes;
  for (int frame = 0; frame < 400; ++frame) r.render(*stage);
  EXPECT_LT(r.stats().cacheBytes, twoAngles);
  EXPECT_EQ(r.stats().rastersMade, 0);
  parked->y = 2000;
  for (int frame = 0; frame < 400; ++frame) r.render(*stage);
  parked->y = 200;
  r.render(*stage);
  EXPECT_EQ(r.stats().rastersMade, 0);
}

TEST(PictureKeeping, BigPicturesArePlacedOnWholePixels) {
  auto stage = std::make_shared<Stage>();
  auto big = rectShape(0, 0, 600, 500, 0x3366AA, 0.8);
  auto small = test::circleShape(0, 0, 30, 0xCC3300);
  stage->addChild(big);
  stage->addChild(small);
  StageRenderer r;
  r.render(*stage);
  EXPECT_EQ(r.stats().rastersMade, 2);
  struct Step {
    double bigX, smallX;
  };
  for (Step st : {Step{100.25, 800.25}, Step{100.4, 800.5}, Step{110.6, 800.75}}) {
    big->x = st.bigX, big->y = st.bigX - 50;
    small->x = st.smallX, small->y = 300;
    const PixelBuffer& got = r.render(*stage);
    EXPECT_EQ(r.stats().rastersMade, 1) << st.bigX;  // the small one, on its new quarter pixel
    EXPECT_TRUE(test::picturesMatch(test::freshFrame(*stage), got, "whole-pixels")) << st.bigX;
  }
  // The big one is drawn as at the nearest whole pixel.
  small->visible = false;
  big->x = 110.4, big->y = 60.6;
  PixelBuffer near = test::freshFrame(*stage);
  big->x = 110, big->y = 61;
  EXPECT_TRUE(test::picturesMatch(test::freshFrame(*stage), near, "whole-pixels-nearest"));
}

// At a screen change over budget the old screen's pictures go as soon as the new one's come,
// not at the end of the frame: the frame never holds both screens.
TEST(PictureKeeping, AScreenChangeOverBudgetNeverHoldsBothScreens) {
  auto stage = std::make_shared<Stage>();
  auto screen = [&] {
    std::vector<std::shared_ptr<Bitmap>> shown;
    for (int i = 0; i < 8; ++i) {
      auto b =
          std::make_shared<Bitmap>(std::make_shared<BitmapData>(120, 90, true, 0xFF336699), true);
      b->rotation = 10;
      b->x = 60 + 140 * i, b->y = 300;
      stage->addChild(b);
      shown.push_back(b);
    }
    return shown;
  };
  StageRenderer::Options o;
  o.cacheBudgetBytes = 1 << 10;  // less than any one screen: only the frame's own pictures stay
  StageRenderer r(o);
  auto first = screen();
  r.render(*stage);
  const std::size_t one = r.stats().cacheBytes;
  ASSERT_GT(one, o.cacheBudgetBytes);
  for (auto& b : first) stage->removeChild(b.get());
  first.clear();  // gone, as a screen's objects are when the next one comes
  auto second = screen();
  r.render(*stage);
  EXPECT_EQ(r.stats().rastersMade, 8);
  EXPECT_EQ(r.stats().cacheBytes, one);
  EXPECT_LE(r.stats().cachePeakBytes, one + one / 8);  // the first screen and one new picture
}

}  // namespace
}  // namespace rt
