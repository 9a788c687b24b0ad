// Big pictures made a band of rows at a time over several frames, each frame within the budget:
// the finished picture is the one drawn at once, pixel for pixel, content that changes in
// between is never shown torn, and a first picture spread over frames shows only when whole.
#include <gtest/gtest.h>

#include <string>

#include "fixtures.hpp"
#include "pixel_compare.hpp"
#include "runtime/core/stage.hpp"
#include "runtime/gfx/stage_renderer.hpp"

namespace rt {
namespace {

using test::circleShape;
using test::rectShape;

constexpr std::int64_t kBudget = 200'000;

StageRenderer::Options budget(bool spread = false) {
  StageRenderer::Options o;
  o.prepareBudgetPixels = kBudget;
  o.prepareBudgetMs = 1e9;  // counts, not time, decide here
  o.spreadFirstPicture = spread;
  o.holdForNewPicture = spread ? 2 : 0;
  return o;
}

// A screen-sized drawing with what a band's edge could cut differently: a gradient, curves and
// translucent circles across many rows, a thick stroke, at a scale that is not whole.
std::shared_ptr<Shape> bigArt(std::uint32_t tint = 0x2050A0, bool gradient = false) {
  auto s = std::make_shared<Shape>();
  Graphics& g = s->graphics();
  RadialGradient backdrop;
  backdrop.center = {500, 300};
  backdrop.radius = 620;
  backdrop.stops = {{0, 0xFFF0D0, 1}, {0.6, tint, 0.9}, {1, 0x102030, 1}};
  if (gradient)
    g.beginFill(backdrop);
  else
    g.beginFill(tint, 0.9);
  g.drawRoundRect(10, 10, 1080, 640, 60);
  g.endFill();
  for (int i = 0; i < 12; ++i) {
    g.beginFill(0x30A040 + 0x0F0F00 * i, 0.6);
    g.drawCircle(90 + 85 * i, 100 + 37 * i, 30 + 7 * i);
    g.endFill();
  }
  g.lineStyle(9.5, 0xC03060, 0.8);
  g.moveTo(20, 600);
  for (int i = 1; i <= 8; ++i) g.cubicTo(130 * i - 90, 40, 130 * i - 40, 640, 130 * i, 330);
  g.noLine();
  s->x = 13.25;
  s->y = 7.5;
  s->scaleX = 1.07;
  s->scaleY = 1.013;
  return s;
}

// A picture drawn in bands differs from one drawn at once by rounding only: Cairo starts the
// edges of a clipped fill, and places a gradient, from the clipped area, so an edge pixel or a
// gradient's pixel may be one off in a channel. Nothing else may differ.
::testing::AssertionResult sameButRounding(const PixelBuffer& whole, const PixelBuffer& banded,
                                           const std::string& name) {
  const test::PixelDiff d = test::comparePixels(whole, banded);
  if (d.count > whole.width * whole.height / 1000)
    return ::testing::AssertionFailure() << name << ": " << d.count << " pixels differ";
  return test::picturesMatch(whole, banded, name, 1);
}

// Renders until nothing waits, each frame within the budget; returns the bands drawn.
int renderUntilMade(StageRenderer& r, const Stage& stage) {
  int bands = 0;
  for (int f = 0; f < 200; ++f) {
    r.render(stage);
    // A big layer is composed of its finished pieces in a frame of its own.
    if (r.stats().layersMade == 0) {
      EXPECT_LE(r.stats().pixelsMade, kBudget) << "frame " << f;
    } else {
      EXPECT_EQ(r.stats().bandsDrawn + r.stats().rastersMade, 0) << "frame " << f;
    }
    bands += r.stats().bandsDrawn;
    if (r.stats().picturesWaiting == 0) return bands;
  }
  ADD_FAILURE() << "still waiting";
  return bands;
}

TEST(BandedPictures, AreTheWholePictureOnceMadeOverFrames) {
  enum class Ask { UnderCover, Prepared };
  struct Case {
    const char* name;
    Ask ask;
    bool layer;  // a faded group of two big drawings
    bool gradient;
  };
  for (const Case& c : {Case{"under a cover", Ask::UnderCover, false, false},
                        Case{"asked for ahead", Ask::Prepared, false, false},
                        Case{"a layer under a cover", Ask::UnderCover, true, false},
                        Case{"a gradient", Ask::UnderCover, false, true}}) {
    SCOPED_TRACE(c.name);
    auto stage = std::make_shared<Stage>();
    auto cover = rectShape(0, 0, 1280, 768, 0x446688);
    stage->addChild(cover);
    StageRenderer r(budget());
    r.render(*stage);
    std::shared_ptr<DisplayObject> art = bigArt(0x2050A0, c.gradient);
    if (c.layer) {
      auto group = std::make_shared<Sprite>();
      group->addChild(art);
      auto second = bigArt(0xA05020);
      second->x = 160;
      second->y = 110;
      group->addChild(second);
      group->alpha = 0.8;
      art = group;
    }
    if (c.ask == Ask::UnderCover)
      stage->addChildAt(art, 0);
    else
      r.prepare(art);
    EXPECT_GT(renderUntilMade(r, *stage), 10);
    if (c.ask == Ask::Prepared) stage->addChildAt(art, 0);
    stage->removeChild(cover.get());
    const PixelBuffer& shown = r.render(*stage);
    EXPECT_EQ(r.stats().rastersMade + r.stats().layersMade, 0);
    ASSERT_TRUE(sameButRounding(test::freshFrame(*stage), shown, "banded"));
  }
}

TEST(BandedPictures, ATurnedPictureAskedForAheadHasItsUprightPictureMadeInBands) {
  auto stage = std::make_shared<Stage>();
  StageRenderer r(budget());
  r.render(*stage);
  std::shared_ptr<Shape> art = bigArt();
  // Its turn alone is within the budget, its twice-size upright picture far over it.
  art->scaleX = art->scaleY = 0.35;
  art->rotation = 3;
  art->x = 300;
  art->y = 120;
  r.prepare(art);
  EXPECT_GT(renderUntilMade(r, *stage), 3);
  stage->addChild(art);
  const PixelBuffer& shown = r.render(*stage);
  EXPECT_EQ(r.stats().rastersMade + r.stats().rastersTurned, 0);
  // The same turn of an upright picture drawn at once.
  StageRenderer atOnce;
  ASSERT_TRUE(sameButRounding(atOnce.render(*stage), shown, "turned"));
}

TEST(BandedPictures, MoveOnABandAFrameWhileWhatShowsTakesTheBudget) {
  auto stage = std::make_shared<Stage>();
  stage->addChild(rectShape(0, 0, 1280, 768, 0x446688));
  stage->addChildAt(bigArt(), 0);         // under the cover
  auto busy = std::make_shared<Shape>();  // drawn anew every frame, over the budget alone
  stage->addChild(busy);
  StageRenderer r(budget());
  int frames = 0;
  do {
    busy->graphics().clear();
    busy->graphics().beginFill(0x30A050 + frames);
    busy->graphics().drawRect(100, 100, 600, 400);
    busy->graphics().endFill();
    r.render(*stage);
    EXPECT_EQ(r.stats().bandsDrawn, 1) << "frame " << frames;
  } while (++frames < 100 && r.stats().picturesWaiting > 0);
  EXPECT_LT(frames, 100);
}

TEST(BandedPictures, ContentChangedHalfWayIsNeverShownTorn) {
  auto stage = std::make_shared<Stage>();
  auto cover = rectShape(0, 0, 1280, 768, 0x446688);
  stage->addChild(cover);
  StageRenderer r(budget());
  r.render(*stage);
  auto art = bigArt();
  stage->addChildAt(art, 0);
  r.render(*stage);
  r.render(*stage);
  ASSERT_GT(r.stats().picturesWaiting, 0);
  // Redrawn in another colour with some of its bands drawn.
  art->graphics().clear();
  art->graphics().beginFill(0xE0A030);
  art->graphics().drawEllipse(40, 30, 1000, 600);
  art->graphics().endFill();
  renderUntilMade(r, *stage);
  stage->removeChild(cover.get());
  const PixelBuffer& shown = r.render(*stage);
  ASSERT_TRUE(sameButRounding(test::freshFrame(*stage), shown, "changed-while-banded"));
  // Uncovered before its bands are all drawn: finished at once, the same picture.
  art->graphics().beginFill(0x3060C0);
  art->graphics().drawCircle(300, 300, 200);
  art->graphics().endFill();
  stage->addChild(cover);
  r.render(*stage);
  stage->removeChild(cover.get());
  ASSERT_TRUE(sameButRounding(test::freshFrame(*stage), r.render(*stage), "uncovered-early"));
}

TEST(FirstPicture, IsSpreadOverFramesAndShownOnlyWhole) {
  auto stage = std::make_shared<Stage>();
  stage->addChild(bigArt());
  for (int i = 0; i < 6; ++i) stage->addChild(circleShape(150 + 180 * i, 600, 70, 0x804020 + i));
  StageRenderer r(budget(true));
  int frames = 0;
  for (r.render(*stage); !r.ready() && frames < 200; r.render(*stage)) {
    ++frames;
    EXPECT_TRUE(r.repainted().empty());
    EXPECT_GT(r.stats().picturesMissing, 0);
    EXPECT_LE(r.stats().pixelsMade, kBudget);
  }
  EXPECT_GT(frames, 3);
  ASSERT_TRUE(r.ready());
  const PixelBuffer expected = test::freshFrame(*stage);
  ASSERT_TRUE(sameButRounding(expected, r.frame(), "first-spread"));
  // Once something was shown, what shows is drawn in its frame.
  auto more = bigArt(0x20A050);
  more->x = 100;
  stage->addChild(more);
  r.render(*stage);
  EXPECT_TRUE(r.ready());
  ASSERT_TRUE(sameButRounding(test::freshFrame(*stage), r.frame(), "after-first"));
  // A picture wanted whole at once is whole at once.
  stage->removeChild(more.get());
  StageRenderer once(budget(true));
  once.renderWhole(*stage);
  EXPECT_TRUE(once.ready());
  ASSERT_TRUE(test::picturesMatch(expected, once.frame(), "first-whole"));
}

TEST(NewPicture, ReplacingAStillScreenKeepsTheLastPictureAFrameOrTwo) {
  struct Case {
    const char* name;
    bool backdropStays;  // the new art comes over a screen that stays
    bool moving;         // something moved on the last screen in its last frame
    int held;
  };
  for (const Case& c :
       {Case{"a new screen", false, false, 2}, Case{"over a screen that stays", true, false, 0},
        Case{"after a moving screen", false, true, 0}}) {
    SCOPED_TRACE(c.name);
    auto stage = std::make_shared<Stage>();
    auto before = std::make_shared<Sprite>();
    before->addChild(rectShape(0, 0, 1280, 768, 0xF0E0C0));
    before->addChild(circleShape(400, 300, 90, 0x30A050));
    stage->addChild(before);
    StageRenderer r(budget(true));
    r.renderWhole(*stage);
    if (c.moving) before->y += 4;  // the screen slides
    r.render(*stage);
    const PixelBuffer last = r.frame();
    if (!c.backdropStays) stage->removeChild(before.get());
    stage->addChild(bigArt(0x2050A0, true));
    for (int i = 0; i < 4; ++i) stage->addChild(circleShape(200 + 250 * i, 650, 80, 0x803000 + i));
    int held = 0;
    for (r.render(*stage); !r.ready(); r.render(*stage)) {
      ++held;
      ASSERT_LE(held, 2);
      EXPECT_TRUE(r.repainted().empty());
      ASSERT_TRUE(test::picturesMatch(last, r.frame(), "held"));
    }
    EXPECT_EQ(held, c.held);
    ASSERT_TRUE(sameButRounding(test::freshFrame(*stage), r.frame(), "new-screen"));
  }
}

}  // namespace
}  // namespace rt
