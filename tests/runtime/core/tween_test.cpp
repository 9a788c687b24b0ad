/*
 * Runs tweens, easing curves and entrance transitions against sprites on a simulated clock. A test
 * starts tweens through rt.tweens() or a transition helper, advances the runtime part of the way
 * or past the end, and reads the sprite's properties. Tween durations and delays are in seconds
 * while advance takes milliseconds, so a 1.0 tween needs more than advance(1000) to be surely
 * over.
 */
#include "runtime/core/tween.hpp"

#include <gtest/gtest.h>

#include "runtime/core/runtime.hpp"

namespace rt {
namespace {

TEST(Tween, ReachesTargetAndCompletesOnce) {
  Runtime rt;
  auto s = std::make_shared<Sprite>();
  int done = 0;
  rt.tweens().to(s, 1.0, {{"x", 100}, {"alpha", 0}}, {0, Ease::Linear, [&] { ++done; }});
  rt.advance(500);
  EXPECT_NEAR(s->x, 50, 2);
  rt.advance(600);
  EXPECT_DOUBLE_EQ(s->x, 100);
  EXPECT_DOUBLE_EQ(s->alpha, 0);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(rt.tweens().isTweening(s.get()));
}

TEST(Tween, NewTweenOfAPropertyReplacesTheRunningOneWhoseCompletionNeverComes) {
  Runtime rt;
  auto s = std::make_shared<Sprite>();
  bool turnDone = false, backDone = false, fadeDone = false;
  rt.tweens().to(s, 1.0, {{"rotation", -60}}, {0, Ease::Default, [&] { turnDone = true; }});
  rt.tweens().to(s, 2.0, {{"alpha", 0.5}}, {0, Ease::Default, [&] { fadeDone = true; }});
  rt.advance(400);
  double mid = s->rotation;
  EXPECT_LT(mid, 0);
  // Takes rotation over from the first tween at 400 ms of its 1000, so turnDone must stay false.
  // The fade touches only alpha and still finishes.
  rt.tweens().to(s, 1.0, {{"rotation", 0}}, {0, Ease::Default, [&] { backDone = true; }});
  rt.advance(3000);
  EXPECT_FALSE(turnDone);
  EXPECT_TRUE(backDone);
  EXPECT_TRUE(fadeDone);  // other properties go on
  EXPECT_DOUBLE_EQ(s->rotation, 0);
}

TEST(Tween, PartialOverlapKeepsTheOtherPropertiesAndTheCompletion) {
  Runtime rt;
  auto s = std::make_shared<Sprite>();
  bool first = false;
  rt.tweens().to(s, 1.0, {{"x", 100}, {"y", 100}}, {0, Ease::Linear, [&] { first = true; }});
  // Takes only x from the first tween. That one keeps moving y and still reports completion at 1
  // s.
  rt.tweens().to(s, 0.5, {{"x", -10}});
  rt.advance(1100);
  EXPECT_TRUE(first);
  EXPECT_DOUBLE_EQ(s->x, -10);
  EXPECT_DOUBLE_EQ(s->y, 100);
}

TEST(Tween, KillAllOfAnObjectAndDelays) {
  Runtime rt;
  auto s = std::make_shared<Sprite>();
  bool done = false;
  rt.tweens().to(s, 1.0, {{"x", 100}}, {0.5, Ease::Linear, [&] { done = true; }});
  // The delay is 500 ms, so at 400 ms x has not moved.
  rt.advance(400);
  EXPECT_DOUBLE_EQ(s->x, 0);  // still in its delay
  rt.tweens().killTweensOf(s.get());
  rt.advance(2000);
  EXPECT_FALSE(done);
  EXPECT_DOUBLE_EQ(s->x, 0);
}

TEST(Tween, RegisteredPropertiesAndAGoneTargetIsDropped) {
  Runtime rt;
  TweenEngine::registerProperty(
      "test.width2", [](DisplayObject& o) { return o.scaleX * 2; },
      [](DisplayObject& o, double v) { o.scaleX = v / 2; });
  auto s = std::make_shared<Sprite>();
  rt.tweens().to(s, 0.1, {{"test.width2", 8}});
  rt.advance(200);
  EXPECT_DOUBLE_EQ(s->scaleX, 4);

  auto gone = std::make_shared<Sprite>();
  bool done = false;
  rt.tweens().to(gone, 0.1, {{"x", 1}}, {0, Ease::Default, [&] { done = true; }});
  // Drops the last shared_ptr, so the running tween must not keep the sprite alive. It leaves the
  // engine without calling its completion.
  gone.reset();
  rt.advance(200);
  EXPECT_FALSE(done);
  EXPECT_EQ(rt.tweens().size(), 0u);
}

TEST(Easing, EndsAreExactAndElasticOvershoots) {
  for (Ease e :
       {Ease::Default, Ease::Linear, Ease::ElasticIn, Ease::ElasticOut, Ease::ElasticInOut}) {
    EXPECT_DOUBLE_EQ(applyEase(e, 0), 0);
    EXPECT_DOUBLE_EQ(applyEase(e, 1), 1);
  }
  double peak = 0;
  for (double t = 0; t <= 1; t += 0.01) peak = std::max(peak, applyEase(Ease::ElasticOut, t));
  EXPECT_GT(peak, 1.05);
}

TEST(Transitions, FlyInAndZoomInEndWhereTheObjectStood) {
  Runtime rt;
  auto s = std::make_shared<Sprite>();
  s->x = 600;
  s->y = 300;
  s->scaleX = s->scaleY = 1.5;
  rt.stage().addChild(s);
  flyIn(s, 2, Ease::ElasticInOut);
  // The transitions set their starting state at once, before any frame runs. They animate
  // different properties, so both can run together.
  EXPECT_LT(s->x, 600);
  zoomIn(s, 2, Ease::ElasticInOut);
  EXPECT_DOUBLE_EQ(s->scaleX, 0);
  rt.advance(2100);
  EXPECT_DOUBLE_EQ(s->x, 600);
  EXPECT_DOUBLE_EQ(s->y, 300);
  EXPECT_DOUBLE_EQ(s->scaleX, 1.5);
}

}  // namespace
}  // namespace rt
