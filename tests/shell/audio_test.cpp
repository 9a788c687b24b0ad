/*
 * Starts the game, goes to a recipe's first level and checks which sounds the recording device has
 * playing after effects, toggle presses and activateSound calls. SetUp does the navigation, so
 * each case begins with the music already started once. The cases then act through main() or the
 * two toggle clips and read the result back from the device, by count of sounding voices or by the
 * last play record.
 */
#include <gtest/gtest.h>

#include "shell_fixture.hpp"

namespace sf::test {
namespace {

using Action = rt::NullSoundDevice::Action;

class AudioTest : public ShellTest {
 protected:
  void SetUp() override {
    start();
    toRecipe(true);
  }
  rt::AnimatedSpritePtr toggle(const char* n) { return main().child<rt::AnimatedSprite>(n); }
};

TEST_F(AudioTest, MusicStartsOnceOnTheTitleAtAVolumeOfOneTenthLoopedForEver) {
  EXPECT_EQ(device->sounding("bgSound"), 1);
  auto* play = device->lastPlay("bgSound");
  ASSERT_TRUE(play);
  EXPECT_DOUBLE_EQ(play->volume, 0.1);
  // The largest signed 32-bit value serves as the play count for an endless loop.
  EXPECT_EQ(play->plays, 2147483647);
  main().goStartPage();
  drive.frames(3);
  EXPECT_EQ(musicStarts(), 1);  // back on the title: no second loop
  EXPECT_EQ(device->sounding("bgSound"), 1);
}

TEST_F(AudioTest, EffectsToggleStopsTheLoopAndLatestEffectAndRestartsNothing) {
  main().playSound("click");
  // Played after click, this is the latest effect, so the toggle cuts it off while click plays on.
  main().playSound("eggt");
  main().commonSnd("mixer");
  drive.frames(1);
  pressChild("sound_mc");
  EXPECT_EQ(toggle("sound_mc")->currentFrame(), 2);
  EXPECT_EQ(device->sounding("mixer"), 0);
  EXPECT_EQ(device->sounding("eggt"), 0);
  EXPECT_EQ(device->sounding("click"), 1);  // an older effect plays out
  main().playSound("cupopen");
  main().commonSnd("mixer");
  EXPECT_EQ(device->sounding("cupopen"), 0);
  EXPECT_EQ(device->sounding("mixer"), 0);
  pressChild("sound_mc");
  // Switching effects back on does not revive the loop; it takes a new commonSnd call.
  EXPECT_EQ(device->sounding("mixer"), 0);
  main().commonSnd("mixer");
  EXPECT_EQ(device->sounding("mixer"), 1);
}

TEST_F(AudioTest, MusicToggleOffAndOnRestartsFromTheBeginning) {
  pressChild("mute_mc");
  EXPECT_TRUE(main().muteVar);
  EXPECT_EQ(device->sounding("bgSound"), 0);
  pressChild("mute_mc");
  EXPECT_FALSE(main().muteVar);
  EXPECT_EQ(device->sounding("bgSound"), 1);
  EXPECT_DOUBLE_EQ(device->lastPlay("bgSound")->startMs, 0);
  // One start on the title and one from the second press.
  EXPECT_EQ(musicStarts(), 2);
}

TEST_F(AudioTest, ActivateSoundSilencesEverythingAndBringsOnlyTheMusicBack) {
  main().commonSnd("mixer");
  main().activateSound(false);
  EXPECT_TRUE(device->voices().empty());
  main().activateSound(true);
  EXPECT_EQ(device->sounding("bgSound"), 1);
  EXPECT_EQ(device->sounding("mixer"), 0);
}

TEST_F(AudioTest, ActivateSoundLeavesTheMusicOffWhenTheToggleIsOff) {
  pressChild("mute_mc");
  // Restoring the sound respects muteVar, which the press has set.
  main().activateSound(false);
  main().activateSound(true);
  EXPECT_EQ(device->sounding("bgSound"), 0);
}

TEST_F(AudioTest, MusicToggleStaysOffOnEveryGamePage) {
  pressChild("mute_mc");
  finishLevel();
  EXPECT_EQ(toggle("mute_mc")->currentFrame(), 2);
  EXPECT_EQ(device->sounding("bgSound"), 0);
}

}  // namespace
}  // namespace sf::test
