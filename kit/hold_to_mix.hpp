#pragma once
// Hold to mix on any vessel: the overlay shows its hold picture; after kDelayMs a press
// anywhere starts the host's looping "mixer" and a release stops it; while held the vessel
// advances one frame per display frame. At `endFrame` the hand cursor goes off, the overlay
// hides, the loop stops, the stage lets go and `done` runs. Starting while started adds
// nothing; once done it can be started again (on another vessel, to another end frame).
#include <functional>

#include "runtime/core/animated_sprite.hpp"
#include "runtime/core/events.hpp"

namespace sf::kit {

class Level;

class HoldToMix {
 public:
  static constexpr double kDelayMs = 100;
  static constexpr int kOverlayFrame = 3;

  explicit HoldToMix(Level& level) : level_(level) {}
  ~HoldToMix();
  HoldToMix(const HoldToMix&) = delete;
  HoldToMix& operator=(const HoldToMix&) = delete;

  void start(const rt::AnimatedSpritePtr& vessel, int endFrame, std::function<void()> done = {},
             int overlayFrame = kOverlayFrame);
  bool started() const { return started_; }
  // The screen is held (`mixVar`).
  bool mixVar = false;

 private:
  void attach();
  void step();
  void end();

  Level& level_;
  rt::AnimatedSpritePtr vessel_;
  int endFrame_ = 0;
  std::function<void()> done_;
  bool started_ = false;
  rt::ListenerScope stage_;
  rt::Subscription frames_;
};

}  // namespace sf::kit
