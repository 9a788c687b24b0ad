#include "Cremolo/level2.hpp"

#include "runtime/core/runtime.hpp"
#include "runtime/core/tween.hpp"

namespace sf::Cremolo {
namespace {

kit::LevelTables makeTables() {
  kit::LevelTables s;
  s.slots = {{0, 0}, {203, 274}};
  s.cupboardIngredients = 1;  // it2 ... it6 stand on the shelves but are never armed
  s.endFrame = 40;
  return s;
}

}  // namespace

level2::level2(const rt::art::ArtContext& art)
    : MixingLevel(art, kit::Recipe::Cremolo, makeTables()) {
  if (auto t = toy()) t->gotoAndStop(1);  // the panel comes with the batter
  onLanding(1, [this] {
    fetch().hidePanel();
    later(kHintDelayMs, [this] { armNext(1); });
  });
}

// The batter slides in first; only then does the panel ask for the tin.
void level2::start() {
  if (auto b = bowl()) b->visible = false;
  auto batter = place(1);
  if (!batter) return;
  rt::Runtime::current()->tweens().to(batter, kFlight, {{"x", kBatterHome.x}, {"y", kBatterHome.y}},
                                      {0, rt::Ease::ElasticIn, whileAlive([this] {
                                         fetch().showPanel(1);
                                         fetch().arm(1);
                                         fetch().pointHand();
                                       })});
}

}  // namespace sf::Cremolo
