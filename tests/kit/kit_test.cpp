// The kit's gestures on the real Cremolo level 1, driven like a player would.
#include <gtest/gtest.h>

#include "Cremolo/level1.hpp"
#include "kit/motion_source.hpp"
#include "shell_fixture.hpp"

namespace sf::test {
namespace {

using kit::MixingLevel;

// Shared steps for playing the level: enter() must come first because the other helpers use level,
// then fetch() brings items in and carryToBowl() drags one from its place to the bowl.
class KitTest : public ShellTest {
 protected:
  MixingLevel* level = nullptr;

  // The setting is static and outlives a test, so it is turned on again here for the tests that
  // pour by dragging.
  void TearDown() override { kit::MotionSettings::pointerAlternatives() = true; }
  void enter() {
    start();
    toRecipe(true);
    drive.frames(2);
    level = dynamic_cast<MixingLevel*>(main().bgClip.get());
    ASSERT_TRUE(level) << "Cremolo level 1 is not a mixing level";
  }
  rt::DisplayObjectPtr at(const std::string& name) { return level->getChildByName(name); }
  rt::Point centre(const rt::DisplayObject& o) { return drive.centreOf(o); }
  rt::AnimatedSpritePtr bowl() { return level->bowl(); }
  rt::AnimatedSpritePtr overlay() { return main().dis_screen(); }
  // Counts the clicks recorded so far, so a test notes the number first and compares later counts
  // with it.
  int clicks() {
    int n = 0;
    for (auto& r : device->records(rt::NullSoundDevice::Action::Play))
      if (r.name == "click") ++n;
    return n;
  }
  // The wait outlasts the flight, because a press made while an item is in the air is refused. For
  // the same reason items must be fetched in the panel's order.
  void fetch(int n) {
    auto it = at("it" + std::to_string(n));
    ASSERT_TRUE(it);
    drive.tap(*it);
    drive.seconds(1.1);
  }
  // The drop is aimed at the bowl's bowlhit child, not at the centre of the whole picture.
  rt::Point bowlTarget() { return centre(*bowl()->getChildByName("bowlhit")); }
  void carryToBowl(int place) {
    auto p = level->place(place);
    ASSERT_TRUE(p);
    drive.drag(centre(*p), bowlTarget(), 6);
  }
  // The bowl, flour and carton in; the flour over the bowl, waiting for a tilt.
  void flourOverBowl() {
    fetch(1);
    fetch(2);
    fetch(3);
    carryToBowl(1);
    // The overlay on frame 1 shows that the drop was accepted and the level now waits for a tilt.
    ASSERT_TRUE(overlay()->visible);
    ASSERT_EQ(overlay()->currentFrame(), 1);
  }
  // Queues a reading before each 50 ms of play, as a live sensor would. The running sum of t is
  // rounded, so a run may take one step more than the division suggests.
  void tiltFor(double x, double seconds) {
    for (double t = 0; t < seconds; t += 0.05) {
      rt.queueAcceleration(x, 0, 1);
      drive.seconds(0.05);
    }
  }
};

TEST_F(KitTest, CupboardPressesOutOfTurnOrInFlightGiveOnlyTheClick) {
  rt.setAccelerometerSupported(true);
  enter();
  int before = clicks();
  drive.tap(*at("it2"));  // the panel asks for the bowl first
  EXPECT_EQ(clicks(), before + 1);
  EXPECT_TRUE(at("it2")->visible);
  EXPECT_FALSE(at("itemr")->visible);

  drive.tap(*at("it1"));
  EXPECT_TRUE(at("itemr")->visible);
  drive.seconds(0.4);
  drive.tap(*at("it2"));  // the bowl is still flying
  EXPECT_TRUE(at("it2")->visible);
  // Three taps so far, three clicks: the refused ones sound too.
  EXPECT_EQ(clicks(), before + 3);
  drive.seconds(0.8);
  EXPECT_TRUE(bowl()->visible);
  drive.tap(*at("it2"));
  EXPECT_FALSE(at("it2")->visible);
  EXPECT_TRUE(at("itemr")->visible);
  drive.tap(*at("it4"));  // far out of turn
  EXPECT_TRUE(at("it4")->visible);
}

// The end values are compared with DOUBLE_EQ, because a wiggle that stopped slightly off would
// move the item further with each press.
TEST_F(KitTest, APressOutOfTurnWigglesAndComesToRestWhereItWas) {
  enter();
  auto early = at("it2");  // the panel asks for the bowl first
  const double rotation = early->rotation, x = early->x, y = early->y;
  drive.tap(*early);
  drive.seconds(0.1);
  EXPECT_NE(early->rotation, rotation);
  drive.seconds(0.5);
  EXPECT_DOUBLE_EQ(early->rotation, rotation);
  EXPECT_DOUBLE_EQ(early->x, x);
  EXPECT_DOUBLE_EQ(early->y, y);
  EXPECT_TRUE(early->visible);
}

TEST_F(KitTest, TiltIntoTheWindowAndBackUndoesTheTurn) {
  rt.setAccelerometerSupported(true);
  enter();
  flourOverBowl();
  auto flour = level->place(1);
  // 0.5 lies inside the tilt window, but 0.4 s is too short to finish the turn, so the flour is
  // caught partly rotated.
  tiltFor(0.5, 0.4);
  EXPECT_TRUE(level->tilt().accVar);
  EXPECT_LT(flour->rotation, -1);
  EXPECT_FALSE(overlay()->visible);
  tiltFor(0.1, 1.2);  // back: the turn's completion never comes
  EXPECT_FALSE(level->tilt().accVar);
  EXPECT_DOUBLE_EQ(flour->rotation, 0);
  EXPECT_TRUE(flour->visible);
  EXPECT_TRUE(overlay()->visible);
  EXPECT_EQ(overlay()->currentFrame(), 1);
  EXPECT_EQ(bowl()->currentFrame(), 1);
  EXPECT_FALSE(bowl()->isPlaying());

  // The readings jump from 0.1 to 0.9 without one inside the window, so no turn may start.
  tiltFor(0.9, 0.5);  // straight past the window: nothing
  EXPECT_FALSE(level->tilt().accVar);
  EXPECT_DOUBLE_EQ(flour->rotation, 0);
  tiltFor(0.5, 1.2);  // back through it: the turn, then the pour
  EXPECT_FALSE(flour->visible);
  // After 1.2 s the pour may still be running or may already rest on frame 40, so both are
  // accepted.
  EXPECT_TRUE(bowl()->isPlaying() || bowl()->currentFrame() == 40);
}

TEST_F(KitTest, AMissedDropSnapsBackAndReArms) {
  rt.setAccelerometerSupported(true);
  enter();
  fetch(1);
  fetch(2);
  fetch(3);
  auto flour = level->place(1);
  rt::Point home{flour->x, flour->y};
  // This point is away from the bowl, so the release counts as a miss.
  drive.drag(centre(*flour), {100, 700}, 4);
  EXPECT_EQ(level->dummy_mc, nullptr);
  drive.seconds(1.2);
  EXPECT_NEAR(flour->x, home.x, 0.01);
  EXPECT_NEAR(flour->y, home.y, 0.01);
  // The listener must be back after the snap home, or the flour could not be picked up again.
  EXPECT_TRUE(flour->hasEventListener(rt::MouseEvent::MOUSE_DOWN));
  auto hand = at("hand_mc");
  EXPECT_TRUE(hand->visible);
  EXPECT_NEAR(hand->x, flour->x, 0.01);
  carryToBowl(1);  // and it can be carried again
  EXPECT_EQ(overlay()->currentFrame(), 1);
}

TEST_F(KitTest, AShakeDuringTheFirstTapIsUsedUp) {
  rt.setAccelerometerSupported(true);
  enter();
  flourOverBowl();
  tiltFor(0.5, 1.2);
  drive.seconds(3);  // the pour, the flour home, the carton armed
  ASSERT_EQ(bowl()->currentFrame(), 40);
  auto carton = level->place(2);
  auto egg = carton->getChildByName("egg1");
  drive.drag(centre(*egg), bowlTarget(), 6);
  ASSERT_TRUE(bowl()->isPlaying());  // the first tap
  EXPECT_EQ(overlay()->currentFrame(), 2);
  // Two opposite readings make one shake. This one comes while the first tap is still playing, so
  // it must not be saved up: the bowl stops on 48, and a new shake is needed to carry it on to 62.
  rt.queueAcceleration(1, 0.4, 0.6);
  rt.queueAcceleration(-1, 0.4, 0.6);
  drive.seconds(0.8);
  EXPECT_EQ(bowl()->currentFrame(), 48);  // resting with the egg on the rim
  EXPECT_FALSE(bowl()->isPlaying());
  rt.queueAcceleration(1, 0.4, 0.6);
  rt.queueAcceleration(-1, 0.4, 0.6);
  drive.seconds(1);
  EXPECT_EQ(bowl()->currentFrame(), 62);
}

TEST_F(KitTest, HoldToMixAdvancesOnlyWhileHeldAndNeverStartsTwoLoops) {
  rt.setAccelerometerSupported(true);
  enter();
  fetch(1);
  bowl()->gotoAndStop(223);  // the mixer's drop shows this frame; it starts hold to mix
  drive.seconds(0.2);
  EXPECT_EQ(overlay()->currentFrame(), 3);
  // A spot away from the bowl shows that holding the pointer elsewhere on the stage mixes too.
  rt::Point spot{20, 740};
  drive.press(spot);
  drive.frames(10);
  int held = bowl()->currentFrame();
  EXPECT_GT(held, 223);
  EXPECT_EQ(device->sounding("mixer"), 1);
  drive.release(spot);
  drive.frames(10);
  EXPECT_EQ(bowl()->currentFrame(), held);  // input comes before the frame step
  EXPECT_EQ(device->sounding("mixer"), 0);
  // Quick presses with no frames between them would leave several mixer sounds running if a press
  // did not check for a loop already started.
  for (int i = 0; i < 5; ++i) {
    drive.press(spot);
    EXPECT_LE(device->sounding("mixer"), 1);
    drive.release(spot);
  }
  drive.press(spot);
  // Held long enough, the mixing ends by itself on frame 261 with the pointer still down, so the
  // sound and the overlay must go without waiting for the release.
  drive.seconds(2);
  EXPECT_EQ(bowl()->currentFrame(), 261);
  EXPECT_EQ(device->sounding("mixer"), 0);
  EXPECT_FALSE(overlay()->visible);
  drive.release(spot);
}

TEST_F(KitTest, WithoutAccelerometerOrAlternativesTheLevelWaits) {
  rt.setAccelerometerSupported(false);
  // With both ways of tilting off, neither the readings nor the drag below may pour, and the 5 s
  // wait shows that no timer does it instead.
  kit::MotionSettings::pointerAlternatives() = false;
  enter();
  flourOverBowl();
  tiltFor(0.5, 1.5);
  drive.drag({640, 300}, {800, 300}, 6);
  drive.seconds(5);
  EXPECT_EQ(bowl()->currentFrame(), 1);
  EXPECT_TRUE(level->place(1)->visible);
  EXPECT_EQ(overlay()->currentFrame(), 1);
}

TEST_F(KitTest, ASidewaysDragHeldOverTheBowlPoursWithoutAnAccelerometer) {
  rt.setAccelerometerSupported(false);
  enter();
  flourOverBowl();
  rt::Point from{640, 300};
  drive.press(from);
  // Six moves of 25 carry the pointer 150 to the right. It is then held for 1.2 s, because the
  // turn needs that time before the flour pours.
  for (int i = 1; i <= 6; ++i) drive.move({from.x + 25.0 * i, from.y});
  drive.seconds(1.2);
  drive.release({from.x + 150, from.y});
  EXPECT_FALSE(level->place(1)->visible);
  drive.seconds(2);
  EXPECT_EQ(bowl()->currentFrame(), 40);
}

TEST_F(KitTest, ASidewaysDragPoursBesideALiveSensorAtRest) {
  // The window's sensor sends (0, 0, 1) every 50 ms: it must not undo the drag's tilt.
  rt.setAccelerometerSupported(true);
  enter();
  flourOverBowl();
  auto rest = [&](double seconds) {
    for (double t = 0; t < seconds; t += 0.05) {
      rt.queueAcceleration(0, 0, 1);
      drive.seconds(0.05);
    }
  };
  rt::Point from{640, 300};
  drive.press(from);
  for (int i = 1; i <= 6; ++i) drive.move({from.x + 25.0 * i, from.y});
  // Half a second starts the turn but does not finish it, so the release that follows can still
  // undo it.
  rest(0.5);
  EXPECT_TRUE(level->tilt().accVar);
  drive.release({from.x + 150, from.y});  // let go early: the turn undoes
  rest(0.2);
  EXPECT_FALSE(level->tilt().accVar);
  EXPECT_TRUE(level->place(1)->visible);

  // The same drag held for 1.2 s completes the turn, which also shows that the undone attempt left
  // the flour ready for another.
  drive.press(from);
  for (int i = 1; i <= 6; ++i) drive.move({from.x + 25.0 * i, from.y});
  rest(1.2);
  drive.release({from.x + 150, from.y});
  EXPECT_FALSE(level->place(1)->visible);
  rest(2);
  EXPECT_EQ(bowl()->currentFrame(), 40);
}

}  // namespace
}  // namespace sf::test
