// Pictures asked for ahead: made within the frame budget before anything shows them, found by
// the copy of the art that is shown later, kept while asked for and dropped after.
#include <gtest/gtest.h>

#include "fixtures.hpp"
#include "pixel_compare.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/core/stage.hpp"
#include "runtime/gfx/stage_renderer.hpp"

namespace rt {
namespace {

using test::circleShape;
using test::rectShape;

// A screen's art: a backdrop and a few pieces, one of them turned.
std::shared_ptr<Sprite> screenArt() {
  auto s = std::make_shared<Sprite>();
  s->addChild(rectShape(0, 0, 1280, 768, 0xFFE0C0));
  for (int i = 0; i < 4; ++i) {
    auto c = circleShape(0, 0, 60, 0x3080C0 + 0x100000 * i);
    c->x = 200 + 250 * i;
    c->y = 400;
    c->rotation = i == 2 ? 3 : 0;
    s->addChild(c);
  }
  return s;
}

// The same art made again, as a library makes a new instance of a symbol.
std::shared_ptr<Sprite> copyOf(const Sprite& art) {
  auto s = std::make_shared<Sprite>();
  for (const auto& k : art.children()) {
    auto from = std::dynamic_pointer_cast<Shape>(k);
    auto c = std::make_shared<Shape>();
    c->graphics() = from->graphics();
    c->x = from->x, c->y = from->y, c->rotation = from->rotation;
    s->addChild(c);
  }
  return s;
}

StageRenderer::Options budget(std::int64_t pixels) {
  StageRenderer::Options o;
  o.prepareBudgetPixels = pixels;
  o.prepareBudgetMs = 1e9;  // counts, not time, decide here
  return o;
}

TEST(PreparedPictures, AreReadyWhenACopyOfTheArtShows) {
  auto stage = std::make_shared<Stage>();
  stage->addChild(circleShape(640, 100, 30, 0x808080));
  StageRenderer r(budget(200'000));
  r.render(*stage);
  auto ahead = screenArt();
  r.prepare(ahead);
  // The backdrop alone is over the budget: it goes first, in bands over a few frames.
  int made = 0;
  for (int frame = 0; frame < 6; ++frame) {
    r.render(*stage);
    EXPECT_EQ(r.stats().repaintedPixels, 0);  // nothing shows of it
    made += r.stats().picturesPrepared;
    if (frame > 0) {
      EXPECT_LE(r.stats().pixelsMade, 200'000);
    }
  }
  EXPECT_EQ(made, 5);
  EXPECT_EQ(r.stats().picturesWaiting, 0);
  auto shown = copyOf(*ahead);
  stage->addChild(shown);
  const PixelBuffer& got = r.render(*stage);
  EXPECT_EQ(r.stats().rastersMade + r.stats().rastersTurned, 0);
  ASSERT_TRUE(test::picturesMatch(test::freshFrame(*stage), got, "prepared-shown"));
}

TEST(PreparedPictures, AreKeptWhileAskedForThenDropped) {
  auto stage = std::make_shared<Stage>();
  // The game's budget in pixels, so that a slow machine makes as much in a frame.
  StageRenderer r(budget(StageRenderer::Options{}.prepareBudgetPixels));
  r.prepare(screenArt());  // nobody else holds it
  std::uint64_t frames = 0;
  // The backdrop is made in bands over a few frames.
  do {
    r.render(*stage);
  } while (++frames < 10 && r.stats().picturesWaiting > 0);
  EXPECT_GT(r.stats().cacheBytes, 1280u * 768 * 4);
  for (; frames < StageRenderer::kPrepareFrames; ++frames) r.render(*stage);
  EXPECT_GT(r.stats().cacheBytes, 1280u * 768 * 4);
  for (int f = 0; f < 400; ++f) r.render(*stage);
  EXPECT_EQ(r.stats().cacheBytes, 0u);
}

TEST(PrepareRequests, WaitInTheRuntimeForTheRendererNewestKept) {
  Runtime rt;
  EXPECT_TRUE(rt.takePrepareRequests().empty());
  std::vector<std::shared_ptr<const DisplayObject>> asked;
  for (std::size_t i = 0; i < Runtime::kPrepareRequests + 3; ++i) {
    asked.push_back(std::make_shared<Sprite>());
    rt.requestPrepare(asked.back());
  }
  rt.requestPrepare(nullptr);
  auto taken = rt.takePrepareRequests();
  ASSERT_EQ(taken.size(), Runtime::kPrepareRequests);
  EXPECT_EQ(taken.front(), asked[3]);
  EXPECT_EQ(taken.back(), asked.back());
  EXPECT_TRUE(rt.takePrepareRequests().empty());
}

}  // namespace
}  // namespace rt
