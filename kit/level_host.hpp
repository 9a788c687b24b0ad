#pragma once
// What a level needs of the game around it. The shell implements it; the kit and the levels
// know the host only through this interface.
#include <string>

#include "runtime/core/animated_sprite.hpp"
#include "runtime/core/input.hpp"

namespace sf::kit {

class LevelHost {
 public:
  virtual ~LevelHost() = default;

  // The host of the display list that `obj` is on, or null.
  static LevelHost* of(const rt::DisplayObject& obj) {
    for (const rt::DisplayObject* p = &obj; p; p = p->parent())
      if (auto* h = dynamic_cast<const LevelHost*>(p)) return const_cast<LevelHost*>(h);
    return nullptr;
  }

  // ---- Sounds ----
  virtual void playSound(const std::string& name) = 0;
  // The one looping effect ("mixer", "ovanrun").
  virtual void commonSnd(const std::string& name) = 0;
  virtual void stopCommon() = 0;

  // ---- Hover glow: pointer over / out handlers that put the host's glow on a sprite ----
  virtual void overFun(rt::MouseEvent& e) = 0;
  virtual void outFun(rt::MouseEvent& e) = 0;

  // ---- The hint overlay (frames: 1 tilt, 2 shake, 3 hold, 5 spread, 6 rub) ----
  virtual rt::AnimatedSpritePtr dis_screen() const = 0;
  // The hand cursor over the whole game (on while hold to mix runs).
  virtual void setHandCursor(bool on) = 0;

  // ---- The level in play and the advance ----
  virtual rt::DisplayObject* currentLevel() const = 0;
  virtual void removefun4() = 0;  // next Cremolo level
  virtual void removefun5() = 0;  // next Glazo level
  // Praise for a finished level, in the delay before the advance; changes nothing else.
  virtual void celebrate(bool /*cremolo*/) {}

  // ---- Buttons and the end of a recipe ----
  virtual rt::DisplayObjectPtr more_btn() const = 0;
  virtual void btnLinkHandler(rt::Event* e) = 0;  // the more-games screen
  // Level number 1 and the title ("startpage").
  virtual void goStartPage() = 0;
  // The interstitial at the end of a recipe, where ads are supported.
  virtual void showAdNetworkNow() = 0;
  // The recipe's end screen has come; the title is what normally follows it.
  virtual void endScreenShown() {}
};

}  // namespace sf::kit
