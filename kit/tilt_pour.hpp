#pragma once
// The tilt pour: the held ingredient waits over the vessel (overlay frame 1) until a reading
// with kLow < x < kHigh turns it to kAngle in 1 s; the completed turn detaches the readings,
// hides it and runs `poured` (the level plays its vessel on). x below kLow during the turn
// turns it back (the turn's completion never comes), shows overlay frame 1 again and keeps
// the vessel on the frame it had. Other readings change nothing.
#include <functional>

#include "kit/motion_source.hpp"
#include "runtime/core/animated_sprite.hpp"

namespace sf::kit {

class Level;

class TiltPour {
 public:
  static constexpr double kTurn = 1.0;
  static constexpr double kAngle = -60;
  static constexpr double kLow = 0.3, kHigh = 0.7;

  TiltPour(Level& level, MotionSource& motion) : level_(level), motion_(motion) {}

  void wait(const rt::DisplayObjectPtr& held, const rt::AnimatedSpritePtr& vessel,
            std::function<void()> poured);
  // Readings detached, nothing waits (return home, the level's own steps).
  void stop();
  bool waiting() const { return held_ != nullptr; }

  // Its state: a turn is running; the vessel's frame when it began.
  bool accVar = false;
  int cframe = 0;

 private:
  void reading(const Reading& r);

  Level& level_;
  MotionSource& motion_;
  rt::DisplayObjectPtr held_;
  rt::AnimatedSpritePtr vessel_;
  std::function<void()> poured_;
  rt::Subscription readings_;
};

// Shake detection: shake1 on x > kShake or y < kShake or z < kShake, shake2 on x, y or z below
// -kShake; when both are set both clear and `shaken` runs. The overlay stays as it is.
class Shake {
 public:
  static constexpr double kShake = 0.2;

  Shake(Level& level, MotionSource& motion) : level_(level), motion_(motion) {}

  void wait(std::function<void()> shaken);
  void stop();
  bool waiting() const { return readings_.active(); }

  bool shake1 = false, shake2 = false;

 private:
  void reading(const Reading& r);

  Level& level_;
  MotionSource& motion_;
  std::function<void()> shaken_;
  rt::Subscription readings_;
};

}  // namespace sf::kit
