// The two-batch level: the scoop between the bowl and the box, the mixer on each vessel in
// turn, and the box's own end.
#include <gtest/gtest.h>

#include "Cremolo/level5.hpp"
#include "level_fixture.hpp"

namespace sf::test {
namespace {

class TwoBatchTest : public LevelFixture {
 protected:
  Cremolo::level5* five = nullptr;
  void enterFive(bool accelerometer = true) {
    enter(true, 5, accelerometer);
    five = dynamic_cast<Cremolo::level5*>(level);
    ASSERT_TRUE(five);
  }
  rt::AnimatedSpritePtr scoop() { return level->place(2); }
  rt::DisplayObjectPtr boxHit() { return five->box()->getChildByName("hit"); }
  rt::DisplayObjectPtr bowlHit() { return bowl()->getChildByName("bowlhit"); }
  void releaseOver(const rt::DisplayObject& target) {
    rt::Point p = drive.centreOf(target);
    drive.move(p);
    drive.release(p);
  }
  // The mixer fetched for the bowl's batch, pointed at.
  void toTheMixer() {
    playUntil(
        [&] { return level->nxtVar == 3 && level->place(3)->visible && handOn(*level->place(3)); },
        120);
  }
  void holdUntil(const rt::AnimatedSpritePtr& vessel, int frame) {
    drive.press({24, 744});
    for (int i = 0; i < 120 && vessel->currentFrame() < frame; ++i) drive.frames(1);
  }
};

TEST_F(TwoBatchTest, TheScoopStaysOnThePointerAndCountsThreeYolksIntoTheBox) {
  enterFive();
  playUntil([&] { return five->boxvar && level->nxtVar == 2 && handOn(*scoop()); });
  EXPECT_DOUBLE_EQ(scoop()->x, Cremolo::level5::kScoopHome.x);
  drive.press(drive.centreOf(*scoop()));
  EXPECT_TRUE(handOn(*bowlHit()));
  releaseOver(*boxHit());  // empty over the box: it stays on the pointer
  EXPECT_TRUE(level->carry().carrying());
  EXPECT_EQ(five->box()->currentFrame(), 1);

  const int boxStops[] = {26, 52, 78};
  for (int trip = 0; trip < 3; ++trip) {
    releaseOver(*bowlHit());
    EXPECT_FALSE(scoop()->visible);
    drive.seconds(1);
    ASSERT_EQ(bowl()->currentFrame(), 167 + 22 * trip);
    EXPECT_EQ(scoop()->currentFrame(), 2);
    EXPECT_TRUE(handOn(*boxHit()));
    drive.move({900, 300});  // it follows without a press
    EXPECT_NEAR(scoop()->x, level->globalToLocal({900, 300}).x, 1);
    releaseOver(*bowlHit());  // full over the bowl: nothing
    EXPECT_TRUE(level->carry().carrying());
    EXPECT_EQ(bowl()->currentFrame(), 167 + 22 * trip);

    releaseOver(*boxHit());
    EXPECT_EQ(five->count, trip + 1);
    drive.seconds(1.1);
    ASSERT_EQ(five->box()->currentFrame(), boxStops[trip]);
    if (trip < 2) {
      EXPECT_EQ(scoop()->currentFrame(), 1);
      EXPECT_TRUE(level->carry().carrying());
      EXPECT_TRUE(handOn(*bowlHit()));
    }
  }
  // At box frame 78 the trips are over: the scoop is gone and the vessels move.
  EXPECT_FALSE(level->carry().carrying());
  EXPECT_TRUE(level->blocked());
  drive.seconds(3.1);
  EXPECT_DOUBLE_EQ(five->box()->x, Cremolo::level5::kBoxOut.x);
  EXPECT_DOUBLE_EQ(bowl()->x, Cremolo::level5::kBowlForMix.x);
  EXPECT_EQ(level->indicator()->currentFrame(), 4);
}

TEST_F(TwoBatchTest, TheSecondMixIsOnTheBoxAndWaitsForANewHold) {
  enterFive();
  toTheMixer();
  auto mixer = level->place(3);
  drive.press(drive.centreOf(*mixer));
  releaseOver(*bowlHit());
  drive.seconds(0.3);
  ASSERT_EQ(bowl()->currentFrame(), 213);
  holdUntil(bowl(), 251);  // the finger stays down as the bowl's mix ends
  EXPECT_FALSE(level->mix().mixVar);
  drive.seconds(3.2);  // the mixer home, the bowl out, the box in
  drive.release({24, 744});
  EXPECT_DOUBLE_EQ(five->box()->x, Cremolo::level5::kBoxForMix.x);
  EXPECT_LT(bowl()->x, 0);

  drive.press(drive.centreOf(*mixer));
  EXPECT_TRUE(handOn(*boxHit()));  // not where the bowl was, off the stage
  releaseOver(*boxHit());
  drive.seconds(0.3);
  EXPECT_EQ(five->box()->currentFrame(), 80);
  EXPECT_EQ(five->count, 3);  // the mixer is no scoop
  EXPECT_FALSE(mixer->visible);
  drive.seconds(1);
  EXPECT_EQ(five->box()->currentFrame(), 80);  // no hold yet

  holdUntil(five->box(), 118);
  drive.release({24, 744});
  EXPECT_EQ(five->box()->currentFrame(), 118);
  EXPECT_FALSE(main().dis_screen()->visible);
  int lev = main().lev;
  drive.seconds(0.9);
  EXPECT_EQ(main().lev, lev);
  EXPECT_FALSE(mixer->visible);  // no return home after the second batch
  drive.seconds(0.2);
  EXPECT_EQ(main().lev, lev + 1);
  drive.seconds(3);
  EXPECT_EQ(main().lev, lev + 1);
}

TEST_F(TwoBatchTest, WithoutMotionTheLevelWaitsAtTheFirstShake) {
  kit::MotionSettings::pointerAlternatives() = false;
  enterFive(false);
  auto overlay = main().dis_screen();
  playUntil([&] { return overlay->visible && overlay->currentFrame() == 2; });
  EXPECT_FALSE(bot->playUntil([&] { return bowl()->currentFrame() > 8; }, 10));
  EXPECT_EQ(bowl()->currentFrame(), 8);
  EXPECT_TRUE(overlay->visible);
  EXPECT_EQ(main().lev, 5);
}

}  // namespace
}  // namespace sf::test
