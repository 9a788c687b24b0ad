/*
 * Checks when a clip's frame actions run and how spans put children on its frames. A clip moves in
 * two ways: a tick from advanceFrames moves one that is playing on the stage, while calls such as
 * gotoAndStop jump at once and run the new frame's action before they return. The fixture's tests
 * read the order of actions from a shared log. The later tests build their own clips with addSpan,
 * whose factories make the children and whose optional animator places them.
 */
#include "runtime/core/animated_sprite.hpp"

#include <gtest/gtest.h>

#include "runtime/core/runtime.hpp"

namespace rt {
namespace {

// A five-frame sprite whose actions log their frame number.
struct Timeline : ::testing::Test {
  // Declared before the clip, so it is built first and destroyed last.
  Runtime rt;
  std::shared_ptr<AnimatedSprite> clip = std::make_shared<AnimatedSprite>();
  std::vector<int> ran;
  void SetUp() override {
    clip->setTotalFrames(5);
    clip->addLabel("three", 3);
    // The frame number is captured by value: the loop variable is gone by the time an action runs.
    for (int f = 1; f <= 5; ++f) clip->addFrameScript(f, [this, f] { ran.push_back(f); });
    rt.stage().addChild(clip);
  }
};

// Putting the clip on the stage runs no action by itself; frame 1 stays pending until a tick
// comes.
TEST_F(Timeline, FirstArrivalCountsAtFirstTickThenPlayingRunsEachFrame) {
  EXPECT_TRUE(ran.empty());
  rt.advanceFrames(1);  // the pending arrival on frame 1
  EXPECT_EQ(ran, (std::vector<int>{1}));
  rt.advanceFrames(5);  // 2, 3, 4, 5, then wraps to 1
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4, 5, 1}));
}

TEST_F(Timeline, PlayingOnFromRestDoesNotRerunTheFrame) {
  rt.advanceFrames(1);
  // The jump runs the action of frame 3 inside the call, without waiting for a tick.
  clip->gotoAndStop(3);
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
  rt.advanceFrames(2);  // stopped
  // Frame 3 has already had its arrival, so play only starts the clip moving; the next action is
  // that of frame 4, one tick later.
  clip->play();
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
  rt.advanceFrames(1);
  EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
}

TEST_F(Timeline, JumpsAndSingleStepsArrive) {
  rt.advanceFrames(1);
  ran.clear();
  clip->gotoAndStop("three");
  clip->gotoAndStop(3);  // already there: not an arrival
  clip->nextFrame();
  clip->prevFrame();
  clip->gotoAndPlay(5);
  // The jump to the label gives 3, the repeated jump nothing, then the steps give 4 and 3 and the
  // last jump 5.
  EXPECT_EQ(ran, (std::vector<int>{3, 4, 3, 5}));
  // Frame 5 has no label of its own: the current label is the latest one at or before the frame,
  // here that of frame 3.
  EXPECT_EQ(clip->currentLabel(), "three");
  EXPECT_TRUE(clip->isPlaying());
}

// The action of frame 1 is dropped, not delayed. The two ticks add nothing, since the clip is
// stopped on 4.
TEST_F(Timeline, JumpBeforeFirstTickReplacesThePendingArrival) {
  clip->gotoAndStop(4);
  rt.advanceFrames(2);
  EXPECT_EQ(ran, (std::vector<int>{4}));
}

// Code after a jump within an action already sees the new frame, and the outer jump to 2 does not
// pull the clip back once its action ends.
TEST_F(Timeline, NestedJumpCompletesBeforeOuterActionGoesOn) {
  std::vector<std::string> order;
  clip->addFrameScript(2, [&] {
    order.push_back("2 start");
    clip->gotoAndStop(4);
    order.push_back("2 end on " + std::to_string(clip->currentFrame()));
  });
  clip->addFrameScript(4, [&] { order.push_back("4"); });
  // Settles the pending arrival on frame 1 before the jumps under test.
  rt.advanceFrames(1);
  clip->gotoAndStop(2);
  EXPECT_EQ(order, (std::vector<std::string>{"2 start", "4", "2 end on 4"}));
  EXPECT_EQ(clip->currentFrame(), 4);
  EXPECT_FALSE(clip->isPlaying());
}

TEST_F(Timeline, JumpBuildsTheFramesChildrenBeforeItsAction) {
  // The arguments are the depth, the first and last frame, both included, and the factory for the
  // child.
  clip->addSpan(0, 3, 3, [] {
    auto s = std::make_shared<Sprite>();
    s->name = "only_on_three";
    return s;
  });
  bool seen = false;
  clip->addFrameScript(3, [&] { seen = clip->getChildByName("only_on_three") != nullptr; });
  clip->gotoAndStop(3);
  EXPECT_TRUE(seen);
}

TEST(TimelineChildren, SpansKeepIdentityAndKeyframesMakeNewObjects) {
  Runtime rt;
  auto page = std::make_shared<AnimatedSprite>();
  int made = 0;
  auto named = [&made](const char* n) {
    return [&made, n] {
      ++made;
      auto s = std::make_shared<Sprite>();
      s->name = n;
      return s;
    };
  };
  // Two spans at depth 1 use the same name on separate frames; each is a stay of its own.
  page->setTotalFrames(16);
  page->addSpan(0, 1, 16, named("background"));
  page->addSpan(1, 4, 4, named("cont_mc"));
  page->addSpan(1, 15, 15, named("cont_mc"));
  page->addSpan(2, 2, 4, named("mute_mc"));
  rt.stage().addChild(page);

  auto background = page->getChildByName("background");
  page->gotoAndStop(2);
  auto mute = page->getChildByName("mute_mc");
  page->gotoAndStop(4);
  auto cont4 = page->getChildByName("cont_mc");
  ASSERT_TRUE(cont4);
  EXPECT_EQ(page->getChildByName("mute_mc"), mute);  // spans frames 2..4
  page->gotoAndStop(5);
  EXPECT_EQ(page->getChildByName("cont_mc"), nullptr);
  EXPECT_EQ(page->getChildByName("mute_mc"), nullptr);
  page->gotoAndStop(4);
  auto again = page->getChildByName("cont_mc");
  ASSERT_TRUE(again);
  EXPECT_NE(again, cont4);  // passing through a frame without it rebuilt it
  EXPECT_EQ(page->getChildByName("background"), background);
  // Depth order: background below cont_mc below mute_mc, whatever the creation order.
  EXPECT_EQ(page->getChildIndex(background.get()), 0);
  EXPECT_LT(page->getChildIndex(again.get()),
            page->getChildIndex(page->getChildByName("mute_mc").get()));
  // One background, plus mute_mc on frame 2 and cont_mc on frame 4, plus both again on the return
  // from 5 to 4.
  EXPECT_EQ(made, 5);
}

TEST(TimelineChildren, ChildRemovedByCodeStaysRemovedWithinItsSpan) {
  Runtime rt;
  auto clip = std::make_shared<AnimatedSprite>();
  clip->addSpan(0, 1, 3, [] { return std::make_shared<Sprite>(); });
  // The clip stands on frame 1, inside the span, so addSpan builds the child at once, without a
  // jump or a tick.
  ASSERT_EQ(clip->numChildren(), 1);
  clip->removeChildAt(0);
  // Frame 2 belongs to the same span, so the timeline must not bring back what code took away.
  clip->gotoAndStop(2);
  EXPECT_EQ(clip->numChildren(), 0);
}

TEST(TimelineChildren, AnimatorSetsPropertiesOnEveryArrival) {
  Runtime rt;
  auto clip = std::make_shared<AnimatedSprite>();
  // No setTotalFrames is needed: the span itself gives the clip frames to play. On frame 6 the
  // animator sets x to (6 - 1) * 10 = 50.
  clip->addSpan(
      0, 1, 11, [] { return std::make_shared<Sprite>(); },
      [](DisplayObject& o, int f) { o.x = (f - 1) * 10.0; });
  rt.stage().addChild(clip);
  rt.advanceFrames(6);  // pending arrival, then frames 2..6
  EXPECT_EQ(clip->currentFrame(), 6);
  EXPECT_DOUBLE_EQ(clip->getChildAt(0)->x, 50);
}

TEST(TimelineChildren, OnlySpritesOnTheStagePlay) {
  Runtime rt;
  auto off = std::make_shared<AnimatedSprite>();
  off->setTotalFrames(3);
  // The clip was never added to the stage, so three ticks leave it on its first frame.
  rt.advanceFrames(3);
  EXPECT_EQ(off->currentFrame(), 1);
}

}  // namespace
}  // namespace rt
