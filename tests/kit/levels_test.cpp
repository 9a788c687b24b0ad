// Order-of-play edge cases of the first mixing levels, reached by letting the bot play up to
// the moment under test.
#include <gtest/gtest.h>

#include <sstream>

#include "Glazo/level2.hpp"
#include "app/autoplay.hpp"
#include "kit/mixing_level.hpp"
#include "shell_fixture.hpp"

namespace sf::test {
namespace {

class LevelsTest : public ShellTest {
 protected:
  // Collects the bot's output, which playUntil prints when a goal is not reached in time.
  std::ostringstream log;
  std::unique_ptr<sf::app::Autoplay> bot;
  kit::MixingLevel* level = nullptr;

  void enter(bool cremolo, int lev) {
    rt.setAccelerometerSupported(true);
    start();
    toRecipe(cremolo);
    // Level 1 is already on stage after toRecipe. Any other level replaces it: the old clip must
    // go first, and lev must be set before the init call that builds from it.
    if (lev != 1) {
      main().cont_mc()->removeChild(main().bgClip.get());
      main().lev = lev;
      if (cremolo)
        main().initFun4();
      else
        main().initFun5();
      drive.frames(2);
    }
    level = dynamic_cast<kit::MixingLevel*>(main().bgClip.get());
    ASSERT_TRUE(level);
    bot = std::make_unique<sf::app::Autoplay>(rt, sf::app::AutoplayOptions{}, log);
  }
  void playUntil(const std::function<bool()>& done) {
    ASSERT_TRUE(bot->playUntil(done, 60)) << log.str();
  }
  rt::AnimatedSpritePtr bowl() { return level->bowl(); }
};

TEST_F(LevelsTest, CremoloEggsWaitForTheBowlAndTheMixerSkipsAFrame) {
  enter(true, 1);
  // The panel is away while the first ingredients are poured: the sugar gives only a click.
  playUntil([&] { return bowl()->currentFrame() >= 2; });
  auto sugar = level->getChildByName("it4");
  drive.tap(*sugar);
  EXPECT_TRUE(sugar->visible);

  // Both conditions matter: the playhead can pass through frame 48, and the eggs are tested with
  // the bowl at rest there.
  playUntil([&] { return bowl()->currentFrame() == 48 && !bowl()->isPlaying(); });
  auto carton = level->place(2);
  auto visibleEggs = [&] {
    int n = 0;
    for (int k = 1; k <= 3; ++k) n += carton->getChildByName("egg" + std::to_string(k))->visible;
    return n;
  };
  // The count is taken now instead of assuming three, because the bot may have used an egg by the
  // time the bowl stops.
  int eggs = visibleEggs();
  for (int k = 1; k <= 3; ++k) {
    auto egg = carton->getChildByName("egg" + std::to_string(k));
    if (egg->visible) drive.tap(*egg);  // an egg on the rim: the others wait
  }
  // If taps on the waiting eggs had been accepted, fewer would be visible than before.
  EXPECT_EQ(visibleEggs(), eggs);
  EXPECT_FALSE(level->getChildByName("egg")->visible);

  bool saw222 = false;
  // The script must be in place before play resumes. It would run if the bowl entered frame 222,
  // so the flag staying false, with the bowl at 223, shows that the frame was jumped over.
  bowl()->addFrameScript(222, [&] { saw222 = true; });
  playUntil([&] { return bowl()->currentFrame() >= 223; });
  EXPECT_EQ(bowl()->currentFrame(), 223);
  EXPECT_FALSE(saw222);
  // The third egg is never used; it fades with the carton.
  EXPECT_FALSE(carton->visible);
}

TEST_F(LevelsTest, GlazoRubFinishesOnTheSixtyEighthCountedMove) {
  enter(false, 2);
  auto* two = dynamic_cast<Glazo::level2*>(level);
  ASSERT_TRUE(two);
  auto overlay = main().dis_screen();
  // Stop as soon as the rubbing overlay shows, while few moves have been counted.
  playUntil([&] { return overlay->visible && overlay->currentFrame() == 6; });
  auto hit = level->find("caketoy.toy.mm.hit");
  auto loader = level->child<rt::AnimatedSprite>("loader_mc");
  ASSERT_TRUE(hit && loader);
  rt::Rect b = hit->getBounds(nullptr);
  auto rub = [&](int moves) {
    // Alternates between 65% and 35% of the width at mid-height, so successive moves in a call
    // cover distance yet stay inside the hit area.
    for (int i = 0; i < moves; ++i)
      drive.move({b.x + b.width * (i % 2 ? 0.35 : 0.65), b.y + b.height / 2});
  };
  // Moves the bot already made count too. With 5 counted, for example, 62 more bring the total to
  // 67, one short of the end.
  int before = two->rubMoves();
  rub(67 - before);
  EXPECT_EQ(two->rubMoves(), 67);
  EXPECT_EQ(loader->currentFrame(), 34);
  EXPECT_TRUE(overlay->visible);
  rub(1);
  // The last move rewinds and hides the loader and takes the overlay away at once; the level
  // change comes later.
  EXPECT_EQ(loader->currentFrame(), 1);
  EXPECT_FALSE(loader->visible);
  EXPECT_FALSE(overlay->visible);
  // Read after the final move, so the check below also proves that the level was not advanced
  // during that move, and that four seconds bring one advance, not two.
  int advanced = main().lev;
  drive.seconds(4);
  EXPECT_EQ(main().lev, advanced + 1);
}

}  // namespace
}  // namespace sf::test
