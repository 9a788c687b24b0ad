// Pictures under an opaque picture cannot be seen: they are made later, within a budget, and
// the picture stays the one a fresh render draws.
#include <gtest/gtest.h>

#include "fixtures.hpp"
#include "pixel_compare.hpp"
#include "runtime/core/stage.hpp"
#include "runtime/gfx/stage_renderer.hpp"

namespace rt {
namespace {

using test::circleShape;
using test::rectShape;

constexpr std::int64_t kCircleArea = 82 * 82;  // a radius-40 circle's picture

StageRenderer::Options budget(std::int64_t pixels) {
  StageRenderer::Options o;
  o.prepareBudgetPixels = pixels;
  o.prepareBudgetMs = 1e9;  // counts, not time, decide here
  return o;
}

struct Covered {
  std::shared_ptr<Stage> stage = std::make_shared<Stage>();
  std::shared_ptr<Shape> cover = rectShape(0, 0, 900, 768, 0x446688);
  std::shared_ptr<Shape> straddling = circleShape(900, 100, 40, 0xCC3300);

  // Ten circles under the cover and one half out from under it.
  void addUnderneath() {
    for (int i = 0; i < 10; ++i)
      stage->addChildAt(circleShape(80 + 70 * i, 200 + 30 * (i % 3), 40, 0x20A040 + 0x1000 * i), 0);
    stage->addChildAt(straddling, 0);
  }
};

TEST(HiddenPictures, AreMadeWithinTheBudgetAndReadyWhenTheCoverGoes) {
  struct Case {
    const char* name;
    std::int64_t budget;
    std::vector<int> preparedPerFrame;  // from the frame they appear in (one made shows)
  };
  const Case cases[] = {
      {"no budget", 0, {0, 0, 0, 0}},
      {"four a frame", 4 * kCircleArea + kCircleArea / 2, {3, 4, 3}},
      {"all at once", 100 * kCircleArea, {10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Covered s;
    s.stage->addChild(s.cover);
    StageRenderer r(budget(c.budget));
    r.render(*s.stage);
    s.addUnderneath();
    int waiting = 10;
    for (std::size_t f = 0; f < c.preparedPerFrame.size(); ++f) {
      const PixelBuffer& got = r.render(*s.stage);
      // Only what shows is drawn in the frame: the circle half out from under the cover.
      if (f == 0) {
        EXPECT_EQ(r.stats().rastersMade - r.stats().picturesPrepared, 1);
      }
      EXPECT_EQ(r.stats().picturesPrepared, c.preparedPerFrame[f]) << "frame " << f;
      waiting -= c.preparedPerFrame[f];
      EXPECT_EQ(r.stats().picturesWaiting, waiting) << "frame " << f;
      if (c.budget > 0) {
        EXPECT_LE(r.stats().pixelsMade, c.budget);
      }
      ASSERT_TRUE(
          test::picturesMatch(test::freshFrame(*s.stage), got, "hidden-" + std::to_string(f)));
    }
    s.stage->removeChild(s.cover.get());
    const PixelBuffer& shown = r.render(*s.stage);
    EXPECT_EQ(r.stats().rastersMade, waiting);
    ASSERT_TRUE(test::picturesMatch(test::freshFrame(*s.stage), shown, "uncovered"));
    StageRenderer reference(StageRenderer::Options{false});
    ASSERT_TRUE(test::picturesMatch(reference.render(*s.stage), shown, "uncovered-reference"));
  }
}

TEST(HiddenPictures, OnlyAnOpaquePictureHides) {
  struct Case {
    const char* name;
    double coverAlpha, fillAlpha;
  };
  for (const Case& c : {Case{"faded object", 0.99, 1}, Case{"translucent fill", 1, 0.99}}) {
    SCOPED_TRACE(c.name);
    Covered s;
    s.cover = rectShape(0, 0, 900, 768, 0x446688, c.fillAlpha);
    s.cover->alpha = c.coverAlpha;
    s.stage->addChild(s.cover);
    StageRenderer r(budget(0));
    r.render(*s.stage);
    s.addUnderneath();
    const PixelBuffer& got = r.render(*s.stage);
    EXPECT_EQ(r.stats().rastersMade, 11);
    EXPECT_EQ(r.stats().picturesWaiting, 0);
    ASSERT_TRUE(test::picturesMatch(test::freshFrame(*s.stage), got, c.name));
  }
}

// Big pictures drawn from their content are made in bands (see bands_test); a turned one is
// resampled whole.
TEST(HiddenPictures, ABigTurnedPictureIsMadeOverFramesThroughItsUpright) {
  Covered s;
  s.stage->addChild(s.cover);
  StageRenderer r(budget(3 * kCircleArea));
  r.render(*s.stage);
  s.stage->addChildAt(circleShape(300, 300, 40, 0x112233), 0);
  s.stage->addChildAt(circleShape(500, 300, 40, 0x332211), 0);
  auto big = rectShape(100, 100, 400, 400, 0x808000);  // far over the budget
  big->rotation = 3;
  s.stage->addChildAt(big, 0);
  int frames = 0;
  for (; frames < 100; ++frames) {
    r.render(*s.stage);
    if (r.stats().picturesWaiting == 0) break;
  }
  EXPECT_GT(frames, 2);
  s.cover->visible = false;
  const PixelBuffer& got = r.render(*s.stage);
  EXPECT_EQ(r.stats().rastersMade + r.stats().rastersTurned, 0);
  ASSERT_TRUE(test::picturesMatch(test::freshFrame(*s.stage), got, "big-uncovered", 1));
}

TEST(HiddenPictures, WaitWhenTheTickTookTheFrameBudget) {
  Covered s;
  s.stage->addChild(s.cover);
  StageRenderer::Options o;
  o.prepareBudgetMs = 5;
  o.spreadFirstPicture = true;
  StageRenderer r(o);
  // A first tick far over the budget: nothing is made yet, nothing shows.
  r.render(*s.stage, 50);
  EXPECT_FALSE(r.ready());
  EXPECT_EQ(r.stats().rastersMade, 0);
  for (int f = 0; f < 40 && !r.ready(); ++f) r.render(*s.stage);
  ASSERT_TRUE(r.ready());
  s.addUnderneath();
  r.render(*s.stage, 50);
  EXPECT_EQ(r.stats().picturesPrepared, 0);
  EXPECT_EQ(r.stats().picturesWaiting, 10);
}

}  // namespace
}  // namespace rt
