#pragma once
// Pointer gestures in place of tilting and shaking, for devices without an accelerometer and
// for players who cannot move the device: while an ingredient waits over the bowl, dragging
// sideways past a threshold tilts it (back, or letting go, tilts it back); while an egg waits
// for a shake, wiggling the pointer shakes it. Both feed the level the same readings a
// device would.
#include "runtime/core/input.hpp"

namespace sf::kit {

class MixingLevel;

struct MotionSettings {
  // Accelerometer readings are used (a configuration value turns motion input off).
  static bool& motionInput();
  // The pointer alternatives are offered.
  static bool& pointerAlternatives();
};

class MotionAlternative {
 public:
  static constexpr double kTiltDrag = 80;    // stage units sideways for a tilt
  static constexpr double kWiggle = 40;      // stage units of one wiggle stroke
  static constexpr int kWiggleStrokes = 3;   // direction changes for a shake

  explicit MotionAlternative(MixingLevel& level);
  ~MotionAlternative();
  MotionAlternative(const MotionAlternative&) = delete;
  MotionAlternative& operator=(const MotionAlternative&) = delete;

 private:
  void down(rt::MouseEvent& e);
  void move(rt::MouseEvent& e);
  void up(rt::MouseEvent& e);
  void feed(double x, double y, double z, bool shake);

  MixingLevel& level_;
  bool pressed_ = false;
  bool tilted_ = false;
  double originX_ = 0;
  double lastX_ = 0, extremeX_ = 0;
  int direction_ = 0, strokes_ = 0;
};

}  // namespace sf::kit
