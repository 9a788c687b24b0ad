/*
 * Arms a cupboard's door and contents from its frame scripts, so that the listeners follow the
 * frame on show: each script drops the earlier presses before it adds its own. Ingredient presses
 * go on to the current level, while door presses change frames here and then have the level's
 * fetch point its hand again.
 */
#include "kit/cupboard_clip.hpp"

#include "kit/cupboard_fetch.hpp"
#include "kit/level.hpp"
#include "kit/names.hpp"

namespace sf::kit {

CupboardClip::CupboardClip(const rt::art::ArtContext& art) : rt::art::Clip(art) {
  addFrameScript(1, [this] {
    stop();
    presses_.clear();
    if (auto door = getChildByName("cup1")) {
      door->mouseEnabled = true;
      door->buttonMode = true;
      presses_.on<rt::MouseEvent>(*door, rt::MouseEvent::MOUSE_DOWN,
                                  [this](rt::MouseEvent& e) { openFun(e); });
    }
  });
  addFrameScript(2, [this] {
    stop();
    presses_.clear();
    for (auto& c : children()) {
      // Takes `it3` but not `item3`, which also begins with `it`; the index must be above 0 as
      // well.
      if (c->name.rfind("it", 0) == 0 && c->name.rfind("item", 0) != 0 && indexOf(c->name) > 0) {
        c->mouseEnabled = true;
        c->buttonMode = true;
        presses_.on<rt::MouseEvent>(*c, rt::MouseEvent::MOUSE_DOWN,
                                    [this](rt::MouseEvent& e) { ingredientFun(e); });
      }
    }
    if (auto cc = child<rt::AnimatedSprite>("cc")) {
      cc->gotoAndStop(1);
      cc->buttonMode = true;
      presses_.on<rt::MouseEvent>(*cc, rt::MouseEvent::MOUSE_DOWN,
                                  [this](rt::MouseEvent& e) { doorFun(e); });
    }
  });
}

// Null without a host, or when the host's current level is not a kit Level; the callers then skip
// their work.
Level* CupboardClip::level() const {
  auto* host = LevelHost::of(*this);
  auto* current = host ? host->currentLevel() : nullptr;
  return current ? dynamic_cast<Level*>(current) : nullptr;
}

void CupboardClip::openFun(rt::MouseEvent& e) {
  if (auto* host = LevelHost::of(*this)) host->playSound("cupopen");
  if (auto* door = dynamic_cast<rt::DisplayObject*>(e.currentTarget())) door->buttonMode = false;
  gotoAndStop(2);  // its frame action arms the inside and lets go of the closed door
  rehint();
}

void CupboardClip::ingredientFun(rt::MouseEvent& e) {
  if (auto* l = level()) l->cupfun(e);
}

void CupboardClip::doorFun(rt::MouseEvent&) {
  if (auto* host = LevelHost::of(*this)) host->playSound("cupopen");
  // Frame 1 goes to 2, and 2 back to 1.
  if (auto cc = child<rt::AnimatedSprite>("cc")) cc->gotoAndStop(cc->currentFrame() == 1 ? 2 : 1);
  rehint();
}

void CupboardClip::rehint() {
  if (auto* l = level())
    if (auto* fetch = l->cupboardFetch()) fetch->pointHand();
}

}  // namespace sf::kit
