// Rotated and skewed objects are their upright picture resampled: new angles cost a blit, and
// the result stays close to drawing the vector content at that angle.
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

}  // namespace
}  // namespace rt
