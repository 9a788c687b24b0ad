// The decorating levels (Cremolo 7, Glazo 5) on the real game, driven like a player would.
#include <gtest/gtest.h>

#include <vector>

#include "kit/decorating_level.hpp"
#include "runtime/gfx/bitmap.hpp"
#include "shell_fixture.hpp"

namespace sf::test {
namespace {

using kit::DecoratingLevel;

class DecoratingTest : public ShellTest {
 protected:
  DecoratingLevel* level = nullptr;

  void enter(bool cremolo) {
    start();
    toRecipe(cremolo);
    main().cont_mc()->removeChild(main().bgClip.get());
    main().lev = cremolo ? 7 : 5;
    if (cremolo)
      main().initFun4();
    else
      main().initFun5();
    drive.frames(2);
    level = dynamic_cast<DecoratingLevel*>(main().bgClip.get());
    ASSERT_TRUE(level) << "no decorating level";
  }
  rt::DisplayObjectPtr at(const std::string& path) { return level->find(path); }
  rt::AnimatedSpritePtr bowl() { return level->bowl(); }
  rt::Point centre(const rt::DisplayObject& o) { return drive.centreOf(o); }
  rt::Point zoneCentre(int n) { return centre(*at("bowl.h" + std::to_string(n))); }

  // Glazo 5 up to the first topping armed (the bowl and the topping slide in).
  void toFirstTopping() {
    enter(false);
    drive.seconds(2.2);
  }
  // Drops topping n on the bowl and waits for the pour and the holder.
  void pour(int n) {
    auto item = at("item" + std::to_string(n));
    rt::Point from = centre(*item);
    drive.press(from);
    drive.move(centre(*bowl()));
    drive.release(centre(*bowl()));
    drive.seconds(1.5 + 1 + 0.5 + 0.6);  // the pour, home, away, the holder comes in
  }
  // Takes the spatula; the spreading begins 100 ms later.
  void takeTool() {
    drive.tap(*at("chase.cccc1"));
    drive.seconds(0.2);
    ASSERT_TRUE(level->spreading());
  }
  void spreadZones(const std::vector<int>& order) {
    for (int z : order) drive.move(zoneCentre(z));
  }
  std::uint32_t layerPixel(rt::Point stage) {
    const rt::EraseLayer* layer = level->cover().layer();
    return layer ? layer->data()->getPixel32(int(stage.x), int(stage.y)) : 0;
  }
};

TEST_F(DecoratingTest, AToppingReleasedBesideTheBowlStaysOnThePointerAndPoursOverIt) {
  toFirstTopping();
  auto item = at("item2");
  ASSERT_TRUE(item->visible);
  drive.press(centre(*item));
  drive.move({1000, 300});
  drive.release({1000, 300});
  drive.move({1010, 320});
  drive.frames(1);
  EXPECT_NEAR(item->x, 1010, 1);  // still following the pointer
  EXPECT_TRUE(item->visible);
  EXPECT_FALSE(bowl()->isPlaying());
  rt::Point over = centre(*bowl());
  drive.move(over);
  drive.release(over);
  EXPECT_FALSE(item->visible);
  EXPECT_EQ(level->countm, 2);
  EXPECT_TRUE(bowl()->isPlaying());
  EXPECT_TRUE(at("stop_mc")->visible);
}

TEST_F(DecoratingTest, TheSixthDistinctZoneEndsTheSpreadingInAnyOrderAndRepeatsCountOnce) {
  toFirstTopping();
  pour(2);
  takeTool();
  auto meter = level->findAs<rt::AnimatedSprite>("loader_mc1");
  // Repeats and the last zone held back: five distinct zones leave the spreading on.
  spreadZones({4, 4, 2, 6, 2, 1, 4, 1, 3});
  EXPECT_TRUE(level->spreading());
  EXPECT_EQ(meter->currentFrame(), 6);
  EXPECT_EQ(level->cover().circles(), 9);  // one circle per move
  spreadZones({5});
  EXPECT_FALSE(level->spreading());
  EXPECT_FALSE(meter->visible);
  // The second spreading counts its own six, in another order; the meter goes on from 7.
  drive.seconds(1.2 + 0.5 + 0.5 + 0.5 + 0.1);
  pour(3);
  takeTool();
  spreadZones({6, 5, 4, 3, 2});
  EXPECT_TRUE(level->spreading());
  EXPECT_EQ(meter->currentFrame(), 12);
  spreadZones({1});
  EXPECT_FALSE(level->spreading());
  EXPECT_EQ(meter->currentFrame(), 13);
}

TEST_F(DecoratingTest, EachMoveOverTheBowlWipesOneCircleAtThePointerAndNothingElse) {
  toFirstTopping();
  pour(2);
  takeTool();
  // The hint overlay and the spatula lie over the bowl; the moves still brush.
  rt::Point a = zoneCentre(1), b = zoneCentre(3);
  drive.move({40, 700});  // off the bowl: nothing
  EXPECT_EQ(level->cover().circles(), 0);
  drive.move(a);
  drive.move(b);
  EXPECT_EQ(level->cover().circles(), 2);
  EXPECT_EQ(layerPixel(a) >> 24, 0u);
  EXPECT_EQ(layerPixel(b) >> 24, 0u);
  // A fast stroke leaves separate circles: between them the cover is whole.
  EXPECT_EQ(layerPixel({(a.x + b.x) / 2, (a.y + b.y) / 2}) >> 24, 0xFFu);
  // The spatula's tip is at the pointer.
  auto tip = at("item1.hit");
  EXPECT_NEAR(centre(*tip).x, b.x, 2);
  EXPECT_NEAR(centre(*tip).y, b.y, 2);
  // The layer, a mask, takes no pointer.
  EXPECT_FALSE(level->cover().layer()->view()->mouseEnabled);
}

TEST_F(DecoratingTest, TheCoverFadesMaskedThenTheSecondSpreadingHasAFreshOpaqueCover) {
  toFirstTopping();
  pour(2);
  takeTool();
  auto cake = at("bowl.ercake");
  rt::Point wiped = zoneCentre(2);
  spreadZones({2, 1, 3, 4, 5, 6});
  ASSERT_FALSE(level->spreading());
  // Fading, still masked by its shown layer: the wiped holes stay holes.
  ASSERT_TRUE(cake->mask());
  EXPECT_TRUE(cake->mask()->visible);
  EXPECT_GT(cake->alpha, 0.9);
  drive.seconds(0.3);
  EXPECT_GT(cake->alpha, 0);
  EXPECT_TRUE(cake->mask());
  drive.seconds(0.3);
  EXPECT_EQ(cake->alpha, 0);
  EXPECT_FALSE(cake->mask());
  // The host's hand cursor is off again after each spreading.
  EXPECT_FALSE(main().buttonMode);

  drive.seconds(1.2 + 0.5 + 0.5 + 0.5 + 0.1);
  pour(3);
  takeTool();
  auto second = at("bowl.ercake");
  EXPECT_EQ(second->alpha, 1);
  EXPECT_TRUE(second->visible);
  EXPECT_EQ(layerPixel(wiped), 0xFFFFFFFFu);
  EXPECT_TRUE(main().buttonMode);
}

TEST_F(DecoratingTest, TheAdvanceComesEightHundredMillisecondsAfterTheToolIsBackTheSecondTime) {
  toFirstTopping();
  pour(2);
  takeTool();
  spreadZones({1, 2, 3, 4, 5, 6});
  drive.seconds(1.2 + 0.5 + 0.5 + 0.5 + 0.1);
  pour(3);
  takeTool();
  spreadZones({1, 2, 3, 4, 5, 6});
  int lev = main().lev;
  drive.seconds(1.0);  // the spatula's way home
  auto chase = level->findAs<rt::AnimatedSprite>("chase");
  EXPECT_EQ(chase->currentFrame(), 1);
  EXPECT_TRUE(at("stop_mc")->visible);
  drive.seconds(0.7);
  EXPECT_EQ(main().lev, lev);
  drive.seconds(0.2 + 0.1 + 2);
  EXPECT_EQ(main().lev, lev + 1);
}

TEST_F(DecoratingTest, CremoloFetchesTheBowlFromTheShelfFirst) {
  enter(true);
  EXPECT_FALSE(bowl()->visible);
  EXPECT_FALSE(at("item2")->visible && at("item2")->x < 1280);
  drive.tap(*at("it1"));
  drive.seconds(1.1);
  EXPECT_TRUE(bowl()->visible);
  EXPECT_EQ(level->findAs<rt::AnimatedSprite>("caketoy.toy")->currentFrame(), 1);
  drive.seconds(0.9);
  EXPECT_NEAR(at("item2")->x, 822, 0.5);
  EXPECT_NEAR(at("item2")->y, 604, 0.5);
}

}  // namespace
}  // namespace sf::test
