/*
 * Slides in the tin, then the batter, and arms the level's single pour; once that is home, a
 * blocker closes the stage.
 */
#include "Glazo/level3.hpp"

#include "runtime/core/runtime.hpp"
#include "runtime/core/tween.hpp"

namespace sf::Glazo {
namespace {

kit::LevelTables makeTables() {
  kit::LevelTables s;
  // With this name bowl() yields the tin, which start moves into place.
  s.bowlName = "bowl1";
  s.handAbovePlace = 180;
  s.handAboveBowl = 200;
  s.heldAboveBowl = 150;
  s.endFrame = 40;
  return s;
}

rt::TweenEngine& tweens() { return rt::Runtime::current()->tweens(); }

}  // namespace

level3::level3(const rt::art::ArtContext& art)
    : MixingLevel(art, kit::Recipe::Glazo, makeTables()) {
  // After the only pour nothing can be pressed any more.
  afterHome(1, [this] {
    dummy_mc = nullptr;
    showBlocker();
  });
}

// Each slide starts in the callback of the one before, so place 1 is armed only when both have
// arrived. A missing sprite ends the chain there.
void level3::start() {
  later(kSlideDelayMs, [this] {
    auto tin = bowl();
    if (!tin) return;
    tweens().to(tin, kFlight, {{"x", kTinAt.x}, {"y", kTinAt.y}},
                {0, rt::Ease::ElasticIn, whileAlive([this] {
                   auto batter = place(1);
                   if (!batter) return;
                   tweens().to(batter, kFlight, {{"x", kBatterHome.x}, {"y", kBatterHome.y}},
                               {0, rt::Ease::Default, whileAlive([this] { armNext(1); })});
                 })});
  });
}

}  // namespace sf::Glazo
