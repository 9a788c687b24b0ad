// Symbols made into timelines: tweens, spans, labels, stops.
#include <gtest/gtest.h>

#include "art_folder.hpp"
#include "runtime/core/runtime.hpp"

namespace rt::art {
namespace {

const char* kTimeline = R"({
  Ball: {kind: "sprite"},
  Other: {kind: "sprite"},
  Anim: {kind: "animated", frames: 20,
    labels: {start: 1, middle: 11, end: 20},
    stops: [20],
    layers: [
      {name: "back", keys: [
        {at: 1, symbol: "Ball", name: "ball", x: 0, y: 4, alpha: 0, rotation: -90, tween: true},
        {at: 11, x: 100, alpha: 1, rotation: 270},
        {at: 15, empty: true},
        {at: 16, symbol: "Ball", name: "ball", x: 7},
      ]},
      {name: "front", keys: [
        {at: 1, symbol: "Other", name: "o", x: 5},
        {at: 5, symbol: "Other", name: "o", y: 9},
        {at: 8, symbol: "Ball", name: "o"},
      ]},
      {name: "eased", keys: [
        {at: 1, symbol: "Ball", name: "e", tween: true, ease: "in"},
        {at: 11, x: 100, scale: 3, visible: false},
        {at: 12, x: 100},
      ]},
    ]},
})";

struct ArtTimeline : ::testing::Test {
  Runtime rt;
  test::ArtFolder folder;
  Library lib;
  AnimatedSpritePtr anim;
  void SetUp() override {
    folder.write("anim.art", kTimeline);
    folder.loadInto(lib);
    anim = lib.makeAs<AnimatedSprite>("Anim");
  }
  DisplayObjectPtr at(int frame, const char* name) {
    anim->gotoAndStop(frame);
    return anim->getChildByName(name);
  }
};

TEST_F(ArtTimeline, TweenedKeyframesInterpolateTransformAndAlpha) {
  auto ball = at(6, "ball");  // halfway from frame 1 to 11
  ASSERT_NE(ball, nullptr);
  EXPECT_DOUBLE_EQ(ball->x, 50);
  EXPECT_DOUBLE_EQ(ball->alpha, 0.5);
  EXPECT_DOUBLE_EQ(ball->rotation, 90);  // plain numbers: -90 to 270 turns a full circle
  EXPECT_DOUBLE_EQ(ball->y, 4);          // not keyed again: stays
  at(2, "ball");
  EXPECT_DOUBLE_EQ(ball->x, 10);
  EXPECT_DOUBLE_EQ(ball->alpha, 0.1);
  at(11, "ball");
  EXPECT_DOUBLE_EQ(ball->x, 100);
  at(13, "ball");  // frame 11's key does not tween: it holds
  EXPECT_DOUBLE_EQ(ball->x, 100);
  EXPECT_DOUBLE_EQ(ball->alpha, 1);
}

TEST_F(ArtTimeline, EasedTweenAndSteppedVisibility) {
  auto e = at(6, "e");
  EXPECT_DOUBLE_EQ(e->x, 25);        // ease in: a quarter of the way at half the time
  EXPECT_DOUBLE_EQ(e->scaleX, 1.5);  // 1 + (3 - 1) / 4
  EXPECT_TRUE(e->visible);
  at(11, "e");
  EXPECT_FALSE(e->visible);
  EXPECT_DOUBLE_EQ(e->scaleY, 3);
  at(12, "e");  // the key at 12 inherits what it does not set
  EXPECT_FALSE(e->visible);
  EXPECT_DOUBLE_EQ(e->scaleY, 3);
}

TEST_F(ArtTimeline, ObjectsWhoseScaleIsTweenedAreMarked) {
  // The renderer resamples their pictures instead of drawing every scale.
  EXPECT_TRUE(at(6, "e")->scaleTweened);
  EXPECT_FALSE(at(6, "ball")->scaleTweened);  // moved, faded and turned only
  EXPECT_FALSE(at(1, "o")->scaleTweened);     // not tweened
}

TEST_F(ArtTimeline, ARunIsOneObjectAndAnEmptyKeyframeEndsIt) {
  auto first = at(1, "ball");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->symbol, "Ball");
  EXPECT_EQ(first.get(), at(11, "ball").get());
  EXPECT_EQ(first.get(), at(14, "ball").get());
  EXPECT_EQ(at(15, "ball"), nullptr);
  EXPECT_EQ(first->parent(), nullptr);
  auto again = at(16, "ball");
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again.get(), first.get());
  EXPECT_DOUBLE_EQ(again->x, 7);
  EXPECT_DOUBLE_EQ(again->alpha, 1);  // a new instance starts from defaults
}

TEST_F(ArtTimeline, SameNameAndSymbolContinueAnotherSymbolStartsAnew) {
  auto o = at(1, "o");
  auto o5 = at(5, "o");
  EXPECT_EQ(o.get(), o5.get());
  EXPECT_DOUBLE_EQ(o5->x, 5);  // inherited
  EXPECT_DOUBLE_EQ(o5->y, 9);
  auto o8 = at(8, "o");
  EXPECT_NE(o8.get(), o.get());
  EXPECT_EQ(o8->symbol, "Ball");
  EXPECT_DOUBLE_EQ(o8->x, 0);
}

TEST_F(ArtTimeline, LayersStackBackToFront) {
  at(1, "o");
  EXPECT_LT(anim->getChildIndex(anim->getChildByName("ball").get()),
            anim->getChildIndex(anim->getChildByName("o").get()));
  EXPECT_LT(anim->getChildIndex(anim->getChildByName("o").get()),
            anim->getChildIndex(anim->getChildByName("e").get()));
  // A child that comes back after a gap goes back beneath the layers above it.
  at(16, "ball");
  EXPECT_EQ(anim->getChildIndex(anim->getChildByName("ball").get()), 0);
}

TEST_F(ArtTimeline, FramesLabelsAndStops) {
  EXPECT_EQ(anim->totalFrames(), 20);
  EXPECT_EQ(anim->symbol, "Anim");
  EXPECT_EQ(anim->frameOf("middle"), 11);
  EXPECT_EQ(anim->frameOf("end"), 20);
  anim->gotoAndStop(13);
  EXPECT_EQ(anim->currentLabel(), "middle");

  rt.stage().addChild(anim);
  anim->gotoAndPlay(1);
  rt.advanceFrames(25);  // plays to 20, where the art's stop holds it
  EXPECT_EQ(anim->currentFrame(), 20);
  EXPECT_FALSE(anim->isPlaying());
}

TEST_F(ArtTimeline, CodeThatMovesATweenedChildOwnsItUntilTheRunEnds) {
  auto ball = at(3, "ball");
  ball->x = 999;
  at(7, "ball");
  EXPECT_DOUBLE_EQ(ball->x, 999);
  EXPECT_DOUBLE_EQ(ball->alpha, 0.2);  // left as it was when code took over
  // A new stay on its frames is a new object, driven by the timeline again.
  at(15, "ball");
  auto fresh = at(6, "ball");
  EXPECT_NE(fresh.get(), ball.get());
  EXPECT_DOUBLE_EQ(fresh->x, 50);
}

TEST(ArtTimelineFrames, FrameCountDefaultsToTheLastFrameMentioned) {
  test::ArtFolder folder;
  folder.write("a.art", R"({
    Dot: {kind: "sprite"},
    A: {kind: "animated", labels: {late: 30}, layers: [{keys: [{at: 1, symbol: "Dot"}, {at: 12, empty: true}]}]},
    B: {kind: "animated", layers: [{keys: [{at: 1, symbol: "Dot"}, {at: 7, x: 1}]}]},
  })");
  Library lib;
  folder.loadInto(lib);
  EXPECT_EQ(lib.makeAs<AnimatedSprite>("A")->totalFrames(), 30);
  EXPECT_EQ(lib.makeAs<AnimatedSprite>("B")->totalFrames(), 7);
}

TEST(ArtSprite, ChildrenInOrderWithTheirPlacement) {
  test::ArtFolder folder;
  folder.write("a.art", R"({
    Dot: {kind: "sprite"},
    Pair: {kind: "sprite", children: [
      {symbol: "Dot", name: "left", x: -10, scaleX: 2, rotation: 45, alpha: 0.5, visible: false},
      {symbol: "Dot", name: "right", x: 10, scale: 0.5, mouseEnabled: false, buttonMode: true,
       cacheAsBitmap: true, glow: {color: "#FFFFFF", blur: 5, strength: 4, quality: 4}},
    ]},
  })");
  Library lib;
  folder.loadInto(lib);
  auto pair = lib.make("Pair");
  auto sprite = std::dynamic_pointer_cast<Sprite>(pair);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(dynamic_cast<AnimatedSprite*>(sprite.get()), nullptr);  // a plain sprite
  ASSERT_EQ(sprite->numChildren(), 2);
  auto left = sprite->getChildAt(0), right = sprite->getChildAt(1);
  EXPECT_EQ(left->name, "left");
  EXPECT_DOUBLE_EQ(left->x, -10);
  EXPECT_DOUBLE_EQ(left->scaleX, 2);
  EXPECT_DOUBLE_EQ(left->scaleY, 1);
  EXPECT_DOUBLE_EQ(left->rotation, 45);
  EXPECT_DOUBLE_EQ(left->alpha, 0.5);
  EXPECT_FALSE(left->visible);
  EXPECT_EQ(right->name, "right");
  EXPECT_DOUBLE_EQ(right->scaleX, 0.5);
  EXPECT_DOUBLE_EQ(right->scaleY, 0.5);
  EXPECT_FALSE(right->mouseEnabled);
  EXPECT_TRUE(right->buttonMode);
  EXPECT_TRUE(right->cacheAsBitmap);
  ASSERT_EQ(right->filters.size(), 1u);
  GlowFilter g = std::get<GlowFilter>(right->filters[0]);
  EXPECT_EQ(g.color, 0xFFFFFFu);
  EXPECT_EQ(g.blurX, 5);
  EXPECT_EQ(g.blurY, 5);
  EXPECT_EQ(g.strength, 4);
  EXPECT_EQ(g.quality, 4);
  // Each make is a new tree.
  EXPECT_NE(lib.make("Pair").get(), pair.get());
}

}  // namespace
}  // namespace rt::art
