// The single-pour levels and the pour-and-mix level: their own starts, the packet that is
// snipped open before it pours, and the presses that must do nothing.
#include <gtest/gtest.h>

#include "Cremolo/level2.hpp"
#include "Cremolo/level6.hpp"
#include "Glazo/level3.hpp"
#include "level_fixture.hpp"

namespace sf::test {
namespace {

using FurtherLevelsTest = LevelFixture;

TEST_F(FurtherLevelsTest, CremoloTwoTakesNoPressOnTheShelfUntilTheBatterHasSlidIn) {
  enter(true, 2);
  auto tin = at("it1");
  int clicks = played("click");
  drive.seconds(0.3);
  drive.tap(*tin);  // the batter is still sliding in: not even the click
  EXPECT_EQ(played("click"), clicks);
  EXPECT_TRUE(tin->visible);
  EXPECT_FALSE(at("itemr")->visible);

  drive.seconds(1);
  EXPECT_DOUBLE_EQ(level->place(1)->x, Cremolo::level2::kBatterHome.x);
  EXPECT_EQ(level->toy()->currentFrame(), 2);
  EXPECT_TRUE(handOn(*tin));
  EXPECT_FALSE(bowl()->visible);
  drive.tap(*tin);
  EXPECT_EQ(played("click"), clicks + 1);
  EXPECT_FALSE(tin->visible);
  drive.seconds(1.1);
  EXPECT_TRUE(bowl()->visible);
  EXPECT_EQ(level->toy()->currentFrame(), 1);
  drive.seconds(0.35);  // the hint waits 300 ms after the landing
  EXPECT_TRUE(handOn(*level->place(1)));

  playUntil([&] { return main().lev == 3; });
  EXPECT_EQ(main().lev, 3);
}

TEST_F(FurtherLevelsTest, GlazoThreeSlidesInAndTakesNoPressAfterItsOnlyPour) {
  enter(false, 3);
  auto tin = bowl();
  EXPECT_TRUE(tin->visible);  // present from the start, off the left edge
  drive.seconds(0.4);
  EXPECT_LT(tin->x, 0);
  drive.seconds(1.2);
  EXPECT_DOUBLE_EQ(tin->x, Glazo::level3::kTinAt.x);
  drive.seconds(1.1);
  EXPECT_DOUBLE_EQ(level->place(1)->x, Glazo::level3::kBatterHome.x);
  EXPECT_TRUE(handOn(*level->place(1)));

  playUntil([&] { return level->blocked(); });
  EXPECT_GE(tin->currentFrame(), 40);
  auto batter = level->place(1);
  rt::Point home{batter->x, batter->y};
  drive.drag(drive.centreOf(*batter), drive.centreOf(*tin), 6);
  EXPECT_DOUBLE_EQ(batter->x, home.x);
  EXPECT_FALSE(level->dummy_mc);
  drive.seconds(1.1);
  EXPECT_EQ(main().lev, 4);
}

TEST_F(FurtherLevelsTest, CremoloSixSnipsThePacketOpenAndItComesHomeAsItStands) {
  enter(true, 6);
  auto* six = dynamic_cast<Cremolo::level6*>(level);
  ASSERT_TRUE(six);
  auto syrup = at("it6"), mixer = at("it7");
  auto outOfTurn = [&] {
    int clicks = played("click");
    drive.tap(*syrup);
    drive.tap(*mixer);
    EXPECT_EQ(played("click"), clicks + 2);
    EXPECT_TRUE(syrup->visible);
    EXPECT_TRUE(mixer->visible);
    EXPECT_FALSE(at("itemr")->visible);
  };
  outOfTurn();

  auto packet = level->place(1);
  playUntil([&] { return level->nxtVar == 1 && handOn(*packet); });
  EXPECT_DOUBLE_EQ(level->place(2)->x, Cremolo::level6::kMilkAt.x);
  drive.tap(*packet);
  EXPECT_TRUE(six->mkvar);
  EXPECT_EQ(packet->currentFrame(), 2);
  EXPECT_FALSE(level->dummy_mc);
  outOfTurn();
  drive.seconds(1.05);
  EXPECT_EQ(level->toy()->currentFrame(), 3);
  drive.tap(*packet);  // while it is being opened it takes no press
  EXPECT_FALSE(level->dummy_mc);
  drive.seconds(3);
  EXPECT_GT(packet->x, 700);  // back from the right edge
  drive.seconds(1.1);
  EXPECT_EQ(packet->currentFrame(), 1);
  EXPECT_DOUBLE_EQ(packet->alpha, 1);
  EXPECT_EQ(level->toy()->currentFrame(), 1);
  EXPECT_TRUE(handOn(*packet));

  // A miss snaps it back to where it came in, not to where it stood first.
  drive.drag(drive.centreOf(*packet), {1150, 300}, 6);
  drive.seconds(1.1);
  EXPECT_DOUBLE_EQ(packet->x, Cremolo::level6::kOpenedHome.x);
  EXPECT_DOUBLE_EQ(packet->y, Cremolo::level6::kOpenedHome.y);

  playUntil([&] { return level->nxtVar == 2; });
  EXPECT_EQ(packet->currentFrame(), 1);  // home as it stands
  EXPECT_DOUBLE_EQ(packet->x, Cremolo::level6::kOpenedHome.x);
  playUntil([&] { return level->str == 2 && level->blocked(); });
  EXPECT_EQ(level->place(2)->currentFrame(), 2);  // the milk comes home used

  playUntil([&] { return level->ended(); }, 120);
  EXPECT_GE(bowl()->currentFrame(), 229);
}

}  // namespace
}  // namespace sf::test
