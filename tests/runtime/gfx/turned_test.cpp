// Rotated and skewed objects, and those of a running scale tween, are their upright picture
// resampled: new angles and scales cost a blit, and the result stays close to drawing the vector
// content at that transform.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "fixtures.hpp"
#include "pixel_compare.hpp"
#include "runtime/core/stage.hpp"
#include "runtime/gfx/stage_renderer.hpp"

namespace rt {
namespace {

std::shared_ptr<Shape> badge() {
  auto s = std::make_shared<Shape>();
  s->graphics().lineStyle(3, 0x402010);
  s->graphics().beginFill(RadialGradient{{0, 0}, 60, {{0, 0xFFF0C0}, {1, 0xC05020}}, std::nullopt});
  s->graphics().drawRoundRect(-70, -45, 140, 90, 24);
  s->graphics().endFill();
  s->graphics().beginFill(0x2060C0);
  s->graphics().drawCircle(20, -5, 18);
  s->graphics().endFill();
  return s;
}

TEST(TurnedPictures, NewAnglesResampleOneUprightPicture) {
  struct Case {
    const char* name;
    double scaleX, scaleY;
  };
  for (const Case& c : {Case{"plain", 1, 1}, Case{"scaled", 1.5, 0.8}, Case{"mirrored", -1, 1}}) {
    SCOPED_TRACE(c.name);
    auto stage = std::make_shared<Stage>();
    auto b = badge();
    b->x = 640.3;
    b->y = 380.6;
    b->scaleX = c.scaleX;
    b->scaleY = c.scaleY;
    stage->addChild(b);
    StageRenderer r;
    b->rotation = 7;
    r.render(*stage);
    EXPECT_EQ(r.stats().rastersMade, 1);  // the upright picture
    EXPECT_EQ(r.stats().rastersTurned, 1);
    for (int i = 1; i <= 6; ++i) {
      b->rotation = 7 + 13.7 * i;
      r.render(*stage);
      EXPECT_EQ(r.stats().rastersMade, 0) << b->rotation;
      EXPECT_EQ(r.stats().rastersTurned, 1) << b->rotation;
    }
  }
}

// A scale tween on screen: drawn straight on its first frame, then its upright picture is made
// once and every new scale is a blit of it; a big one is drawn straight at every scale.
TEST(TweenedScales, ResampleOneUprightPictureOnceTheTweenRuns) {
  struct Case {
    const char* name;
    double scale;
    bool resampled;
  };
  for (const Case& c :
       {Case{"bob", 0.95, true}, Case{"mirrored", -1, true}, Case{"big", 3.5, false}}) {
    SCOPED_TRACE(c.name);
    auto stage = std::make_shared<Stage>();
    auto holder = std::make_shared<Sprite>();  // the tween marks what holds the drawing
    holder->scaleTweened = true;
    holder->x = 640.3;
    holder->y = 380.6;
    holder->scaleX = c.scale;
    auto b = badge();
    holder->addChild(b);
    stage->addChild(holder);
    StageRenderer r;
    r.render(*stage);
    EXPECT_EQ(r.stats().rastersMade, 1);
    EXPECT_EQ(r.stats().rastersTurned, 0);
    for (int i = 1; i <= 8; ++i) {
      holder->scaleY = std::fabs(c.scale) * (1 + 0.0025 * i);  // a bob within one upright step
      r.render(*stage);
      EXPECT_EQ(r.stats().rastersMade, c.resampled && i > 1 ? 0 : 1) << i;
      EXPECT_EQ(r.stats().rastersTurned, c.resampled ? 1 : 0) << i;
    }
    // Shown again at a scale it had: its picture is kept.
    holder->scaleY = std::fabs(c.scale) * 1.005;
    r.render(*stage);
    EXPECT_EQ(r.stats().rastersMade + r.stats().rastersTurned, 0);
  }
}

TEST(TweenedScales, OnlyATweenOnScreenMakesAnUprightPicture) {
  auto stage = std::make_shared<Stage>();
  auto b = badge();
  b->x = 400;
  b->y = 300;
  stage->addChild(b);
  StageRenderer r;
  // Not tweened: every scale is drawn.
  for (int i = 0; i < 3; ++i) {
    b->scaleY = 1 + 0.01 * i;
    r.render(*stage);
    EXPECT_EQ(r.stats().rastersMade, 1);
    EXPECT_EQ(r.stats().rastersTurned, 0);
  }
  // Tweened but away for a frame: its first frame back is drawn straight.
  b->scaleTweened = true;
  b->visible = false;
  r.render(*stage);
  b->visible = true;
  b->scaleY = 1.04;
  r.render(*stage);
  EXPECT_EQ(r.stats().rastersMade, 1);
  EXPECT_EQ(r.stats().rastersTurned, 0);
  b->scaleY = 1.045;
  r.render(*stage);
  EXPECT_EQ(r.stats().rastersMade, 1);  // the upright picture
  EXPECT_EQ(r.stats().rastersTurned, 1);
}

// How far the stage picture is from the content drawn straight at its transform.
struct Closeness {
  double meanDelta = 0;  // over the object's box, per channel
  int maxDelta = 0;
};

Closeness closeness(const PixelBuffer& got, const PixelBuffer& direct) {
  Closeness c;
  std::int64_t sum = 0, n = 0;
  for (int y = 0; y < got.height; ++y)
    for (int x = 0; x < got.width; ++x) {
      std::uint32_t a = got.at(x, y), b = direct.at(x, y);
      if (a == 0xFFFFFFFF && b == 0xFFFFFFFF) continue;
      for (int sh : {0, 8, 16, 24}) {
        int d = std::abs(int((a >> sh) & 0xFF) - int((b >> sh) & 0xFF));
        sum += d;
        c.maxDelta = std::max(c.maxDelta, d);
      }
      n += 4;
    }
  c.meanDelta = n ? double(sum) / double(n) : 0;
  return c;
}

TEST(TurnedPictures, LookLikeTheContentDrawnAtThatAngle) {
  struct Case {
    const char* name;
    double rotation, scaleX, scaleY, parentRotation, parentScaleX;
  };
  const Case cases[] = {
      {"tilted card", -3, 1, 1, 0, 1},
      {"tilted the other way", 3, 1, 1, 0, 1},
      {"diagonal", 45, 1, 1, 0, 1},
      {"quarter turn", 90, 1, 1, 0, 1},
      {"scaled and turned", 30, 0.6, 0.6, 0, 1},
      {"skewed", 20, 1, 1, 0, 1.6},
      {"skewed and turned", 35, 1.2, 0.7, -50, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto stage = std::make_shared<Stage>();
    auto parent = std::make_shared<Sprite>();
    parent->x = 600.25;
    parent->y = 390.5;
    parent->rotation = c.parentRotation;
    parent->scaleX = c.parentScaleX;
    auto b = badge();
    b->rotation = c.rotation;
    b->scaleX = c.scaleX;
    b->scaleY = c.scaleY;
    parent->addChild(b);
    stage->addChild(parent);
    StageRenderer r;
    const PixelBuffer& got = r.render(*stage);
    EXPECT_EQ(r.stats().rastersTurned, 1);
    PixelBuffer direct(1280, 768, 0xFFFFFFFF);
    renderSubtree(*b, direct, parent->matrix() * b->matrix());
    Closeness d = closeness(got, direct);
    // Resampling softens edges a little; a misplaced, misscaled or misturned picture is far
    // off (a pixel's shift alone gives a mean of 5 to 10 and a largest difference near 200).
    EXPECT_LT(d.meanDelta, 2) << c.name;
    EXPECT_LE(d.maxDelta, 80) << c.name;
  }
}

TEST(TweenedScales, LookLikeTheContentDrawnAtThatScale) {
  struct Case {
    const char* name;
    double scaleX, scaleY;
  };
  const Case cases[] = {
      {"at rest", 1, 1},      {"squashed", 0.95, 0.97}, {"grown", 1.07, 1.07},
      {"mirrored", -1, 1.02}, {"small", 0.35, 0.35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto stage = std::make_shared<Stage>();
    auto b = badge();
    b->scaleTweened = true;
    b->x = 600.25;
    b->y = 390.5;
    stage->addChild(b);
    StageRenderer r;
    b->scaleX = c.scaleX;
    b->scaleY = c.scaleY * 0.99;
    r.render(*stage);
    b->scaleY = c.scaleY;
    const PixelBuffer& got = r.render(*stage);
    EXPECT_EQ(r.stats().rastersTurned, 1);
    PixelBuffer direct(1280, 768, 0xFFFFFFFF);
    renderSubtree(*b, direct, b->matrix());
    Closeness d = closeness(got, direct);
    EXPECT_LT(d.meanDelta, 2) << c.name;  // as turned pictures
    EXPECT_LE(d.maxDelta, 80) << c.name;
  }
}

}  // namespace
}  // namespace rt
