// The praise at a level's end: shown under the curtain in the delay before the advance, with
// its chime through the effects toggle, bigger for a recipe's last level; the advance keeps
// its own timing.
#include "shell/celebration.hpp"

#include "kit/level.hpp"
#include "shell_fixture.hpp"

namespace sf::test {
namespace {

class CelebrationTest : public ShellTest {
 protected:
  kit::Level* level() { return dynamic_cast<kit::Level*>(main().bgClip.get()); }
  std::shared_ptr<Celebration> shown() {
    return std::dynamic_pointer_cast<Celebration>(main().getChildByName(Celebration::NAME));
  }
  int plays(const char* name) const {
    int n = 0;
    for (auto& r : device->records(rt::NullSoundDevice::Action::Play)) n += r.name == name;
    return n;
  }
};

TEST_F(CelebrationTest, ALevelsEndCheersUnderTheCurtainOnceAndTheAdvanceKeepsItsTime) {
  start();
  toRecipe(true);
  ASSERT_TRUE(level());
  const int lev = main().lev;
  level()->levelEnd();
  level()->levelEnd();  // only the first end counts
  auto c = shown();
  ASSERT_TRUE(c);
  EXPECT_FALSE(c->big());
  EXPECT_FALSE(c->mouseEnabled);
  EXPECT_LT(main().getChildIndex(c.get()),
            main().getChildIndex(main().getChildByName("screen_mc").get()));
  EXPECT_EQ(plays("cheer"), 1);
  drive.seconds(0.9);
  EXPECT_EQ(main().lev, lev);  // still the level's own delay
  drive.seconds(0.2);
  EXPECT_EQ(main().lev, lev + 1);
  EXPECT_FALSE(shown());
}

TEST_F(CelebrationTest, EffectsOffShowsTheCheerWithoutItsSound) {
  start();
  toRecipe(false);
  main().effectsOff = true;
  level()->levelEnd();
  EXPECT_TRUE(shown());
  EXPECT_EQ(plays("cheer"), 0);
}

TEST_F(CelebrationTest, ARecipesLastLevelGetsTheBigCheer) {
  start();
  toRecipe(true);
  main().lev = 8;  // the serving level, after which no level follows
  main().celebrate(true);
  ASSERT_TRUE(shown());
  EXPECT_TRUE(shown()->big());
  EXPECT_EQ(plays("cheerBig"), 1);
}

TEST_F(CelebrationTest, PlayAndTheRecipeCardsAnswerAPressThroughTheEffectsToggle) {
  start();
  toRecipe(true);
  EXPECT_EQ(plays("press"), 2);
  main().goStartPage();
  drive.frames(2);
  main().effectsOff = true;
  pressChild("play_btn");
  drive.frames(2);
  EXPECT_EQ(plays("press"), 2);
}

}  // namespace
}  // namespace sf::test
