#include "kit/cupboard_clip.hpp"

#include "kit/mixing_level.hpp"
#include "kit/names.hpp"
#include "shell/Mainclass.hpp"

namespace sf::kit {

CupboardClip::CupboardClip(const rt::art::ArtContext& art) : rt::art::Clip(art) {
  addFrameScript(1, [this] {
    stop();
    if (auto door = getChildByName("cup1")) {
      door->mouseEnabled = true;
      door->buttonMode = true;
      door->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &CupboardClip::openFun);
    }
  });
  addFrameScript(2, [this] {
    stop();
    for (auto& c : children()) {
      if (c->name.rfind("it", 0) == 0 && c->name.rfind("item", 0) != 0 && indexOf(c->name) > 0) {
        c->mouseEnabled = true;
        c->buttonMode = true;
        c->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &CupboardClip::ingredientFun);
      }
    }
    if (auto cc = child<rt::AnimatedSprite>("cc")) {
      cc->gotoAndStop(1);
      cc->buttonMode = true;
      cc->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &CupboardClip::doorFun);
    }
  });
}

void CupboardClip::openFun(rt::MouseEvent& e) {
  if (auto* host = Mainclass::of(*this)) host->playSound("cupopen");
  if (auto* door = dynamic_cast<rt::DisplayObject*>(e.currentTarget())) {
    door->removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &CupboardClip::openFun);
    door->buttonMode = false;
  }
  gotoAndStop(2);
}

void CupboardClip::ingredientFun(rt::MouseEvent& e) {
  auto* host = Mainclass::of(*this);
  if (!host) return;
  if (auto* level = dynamic_cast<MixingLevel*>(host->bgClip.get())) level->cupfun(e);
}

void CupboardClip::doorFun(rt::MouseEvent&) {
  if (auto* host = Mainclass::of(*this)) host->playSound("cupopen");
  if (auto cc = child<rt::AnimatedSprite>("cc")) cc->gotoAndStop(cc->currentFrame() == 1 ? 2 : 1);
}

}  // namespace sf::kit
