/*
 * Starts the shell, brings one mixing level of either recipe onto the stage and creates a bot that
 * can play it up to a chosen moment. Call enter first: it sets level and bot, which the bowl,
 * child, hand and playUntil helpers dereference without a check. Tests then alternate between the
 * bot and hand-driven input on the same running game, and read the outcome from the level, the
 * hand hint and the null sound device's records.
 */
#pragma once
// A level of either recipe reached through the shell, and the bot to play it up to the moment
// under test.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>

#include "app/autoplay.hpp"
#include "kit/mixing_level.hpp"
#include "kit/motion_source.hpp"
#include "shell_fixture.hpp"

namespace sf::test {

class LevelFixture : public ShellTest {
 protected:
  std::ostringstream log;
  std::unique_ptr<sf::app::Autoplay> bot;
  kit::MixingLevel* level = nullptr;

  // The setting is static and outlives the fixture, so a test that turned it off would change the
  // tests that run after it.
  void TearDown() override { kit::MotionSettings::pointerAlternatives() = true; }

  void enter(bool cremolo, int lev, bool accelerometer = true) {
    rt.setAccelerometerSupported(accelerometer);
    start();
    toRecipe(cremolo);
    // The recipe opens on level 1, so that level is used as it is. For another number the current
    // clip is removed and lev is set before the init function builds the new one.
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
  void playUntil(const std::function<bool()>& done, double seconds = 60) {
    ASSERT_TRUE(bot->playUntil(done, seconds)) << log.str();
  }
  rt::AnimatedSpritePtr bowl() { return level->bowl(); }
  rt::DisplayObjectPtr at(const std::string& name) { return level->getChildByName(name); }
  int played(const std::string& sound) {
    int n = 0;
    for (auto& r : device->records(rt::NullSoundDevice::Action::Play))
      if (r.name == sound) ++n;
    return n;
  }
  // Whether the fingertip of the hand hint rests on `target`'s bounds.
  bool handOn(const rt::DisplayObject& target) {
    auto tip = level->hand().fingertip();
    if (!tip || !level->hand().shown()) return false;
    rt::Rect b = target.getBounds(nullptr);
    return tip->x >= b.x && tip->x <= b.x + b.width && tip->y >= b.y && tip->y <= b.y + b.height;
  }
};

}  // namespace sf::test
