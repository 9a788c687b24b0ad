#pragma once
// The real game on a manual clock with a recording sound device and test doubles for the
// outside services.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "game/game.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/sound/null_sound_device.hpp"
#include "runtime/sound/sound_library.hpp"
#include "support/driver.hpp"

namespace sf::test {

inline std::filesystem::path assetsDir() {
  const char* src = std::getenv("SF_SOURCE_DIR");
  return std::filesystem::path(src ? src : ".") / "assets";
}

class FakeAdService : public AdServiceApi {
 public:
  bool supported = true;
  int interstitialsAsked = 0;
  int destroyed = 0;
  std::vector<bool> visibility;
  bool isSupported() const override { return supported; }
  void destroyAd() override { ++destroyed; }
  void showInterstitialAd(bool) override { ++interstitialsAsked; }
  void setVisibility(bool v) override { visibility.push_back(v); }
  void send(const char* type) {
    rt::Event e(type);
    dispatchEvent(e);
  }
};

class ShellTest : public ::testing::Test {
 protected:
  rt::Runtime rt;
  std::shared_ptr<rt::NullSoundDevice> device = std::make_shared<rt::NullSoundDevice>();
  rt::SoundLibrary sounds{rt, assetsDir() / "sounds", device};
  rt::test::Driver drive{rt};
  std::unique_ptr<Game> game;
  FakeAdService* ads = nullptr;
  int adServicesMade = 0;

  // Starts the game; with `withAds` an ad service double that says it is supported.
  void start(bool withAds = false) {
    ShellServices s;
    if (withAds) {
      s.makeAdService = [this](rt::DisplayObjectContainer&) {
        ++adServicesMade;
        auto a = std::make_unique<FakeAdService>();
        ads = a.get();
        return a;
      };
    }
    game = std::make_unique<Game>(rt, sounds, assetsDir(), std::move(s));
  }
  Mainclass& main() { return game->main(); }

  // Loading screen to title: about six seconds.
  void toTitle() {
    drive.seconds(6.2);
    ASSERT_EQ(main().currentFrame(), 2);
    drive.frames(2);  // the title's first display frame starts the music
  }
  void pressChild(const char* name) {
    auto obj = main().getChildByName(name);
    ASSERT_TRUE(obj) << name;
    drive.tap(*obj);
  }
  // From the title to a recipe's first level, without ads.
  void toRecipe(bool cremolo) {
    toTitle();
    pressChild("play_btn");
    drive.frames(2);
    ASSERT_EQ(main().currentFrameLabel(), "levelslect");
    pressChild(cremolo ? "play_btn1" : "play_btn2");
    drive.frames(2);
  }
  // The current level asks for the advance, as a finished level does.
  void advance() {
    if (main().currentFrameLabel() == "gamepage1")
      main().removefun4();
    else
      main().removefun5();
  }
  // Finishes the current level and waits until the next one is up.
  void finishLevel() {
    ASSERT_TRUE(main().bgClip);
    advance();
    drive.seconds(2.2);
  }
  int musicStarts() const {
    int n = 0;
    for (auto& r : device->records(rt::NullSoundDevice::Action::Play))
      if (r.name == "bgSound") ++n;
    return n;
  }
};

}  // namespace sf::test
