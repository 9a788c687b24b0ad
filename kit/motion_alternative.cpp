/*
 * Turns pointer gestures into accelerometer events and passes them to the level's own handlers,
 * one for tilts and one for shakes. A press sets the origin, and each move is then judged by what
 * the level is waiting for, so moves at other times feed nothing.
 */
#include "kit/motion_alternative.hpp"

#include <cmath>

#include "kit/mixing_level.hpp"
#include "runtime/core/runtime.hpp"

namespace sf::kit {

bool& MotionSettings::motionInput() {
  static bool on = true;
  return on;
}

bool& MotionSettings::pointerAlternatives() {
  static bool on = true;
  return on;
}

MotionAlternative::MotionAlternative(MixingLevel& level) : level_(level) {
  if (!MotionSettings::pointerAlternatives()) return;
  auto& stage = rt::Runtime::current()->stage();
  stage.addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &MotionAlternative::down);
  stage.addEventListener(rt::MouseEvent::MOUSE_MOVE, this, &MotionAlternative::move);
  stage.addEventListener(rt::MouseEvent::MOUSE_UP, this, &MotionAlternative::up);
}

MotionAlternative::~MotionAlternative() {
  if (auto* r = rt::Runtime::current()) {
    r->stage().removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &MotionAlternative::down);
    r->stage().removeEventListener(rt::MouseEvent::MOUSE_MOVE, this, &MotionAlternative::move);
    r->stage().removeEventListener(rt::MouseEvent::MOUSE_UP, this, &MotionAlternative::up);
  }
}

void MotionAlternative::feed(double x, double y, double z, bool shake) {
  rt::AccelerometerEvent e(x, y, z, rt::Runtime::current()->nowMs());
  if (shake) level_.updateHandler2(e);
  else level_.updateHandler(e);
}

void MotionAlternative::down(rt::MouseEvent& e) {
  pressed_ = true;
  originX_ = lastX_ = extremeX_ = e.stageX;
  direction_ = strokes_ = 0;
}

void MotionAlternative::move(rt::MouseEvent& e) {
  if (!level_.onStage()) return;
  if (level_.waitingForTilt() && pressed_) {
    double dx = std::fabs(e.stageX - originX_);
    // The tilt starts past 80 units and ends only under 40, so a pointer trembling near one limit
    // does not flip it. From an origin at 300, x 381 tilts, 345 keeps the tilt and 339 ends it.
    if (!tilted_ && dx > kTiltDrag) {
      tilted_ = true;
      feed(0.5, 0, 1, false);
    } else if (tilted_ && dx < kTiltDrag / 2) {
      tilted_ = false;
      feed(0, 0, 1, false);
    }
  }
  if (level_.waitingForShake()) {
    double x = e.stageX;
    int dir = x > lastX_ ? 1 : (x < lastX_ ? -1 : 0);
    if (dir != 0 && dir != direction_) {
      // A stroke is counted when the pointer turns, by its length since the last turn; the first
      // direction only starts the measuring. Pressed at 0 and moved to 50, 5, 55 and 10, the
      // strokes are 50, 45 and 50 long, so the move to 10 completes the shake.
      if (direction_ != 0 && std::fabs(lastX_ - extremeX_) >= kWiggle) ++strokes_;
      extremeX_ = lastX_;
      direction_ = dir;
    }
    lastX_ = x;
    if (strokes_ >= kWiggleStrokes) {
      strokes_ = 0;
      feed(0.5, 0.5, 1, true);
      feed(-0.5, -0.5, 1, true);
    }
  }
}

void MotionAlternative::up(rt::MouseEvent&) {
  pressed_ = false;
  if (tilted_) {
    tilted_ = false;
    if (level_.waitingForTilt()) feed(0, 0, 1, false);
  }
}

}  // namespace sf::kit
