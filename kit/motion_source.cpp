/*
 * Merges the accelerometer and the pointer gestures into one stream that reaches a single handler.
 * A part installs its handler with `take` and says what it wants, which decides the gesture that
 * `move` looks for. Sensor readings and gestures both leave through `send`, and the latest sensor
 * reading is kept so that a gesture can fill in the axes it does not set.
 */
#include "kit/motion_source.hpp"

#include <cmath>

#include "kit/level.hpp"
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

MotionSource::MotionSource(Level& level)
    : level_(level), sensor_(rt::Accelerometer::isSupported() && MotionSettings::motionInput()) {
  if (sensor_)
    readings_.on<rt::AccelerometerEvent>(acc_, rt::AccelerometerEvent::UPDATE,
                                         [this](auto& e) { sensorReading(e); });
  if (!MotionSettings::pointerAlternatives()) return;
  auto& stage = rt::Runtime::current()->stage();
  pointer_.on<rt::MouseEvent>(stage, rt::MouseEvent::MOUSE_DOWN, [this](auto& e) { down(e); });
  pointer_.on<rt::MouseEvent>(stage, rt::MouseEvent::MOUSE_MOVE, [this](auto& e) { move(e); });
  pointer_.on<rt::MouseEvent>(stage, rt::MouseEvent::MOUSE_UP, [this](auto& e) { up(e); });
}

MotionSource::~MotionSource() = default;

bool MotionSource::available() const { return sensor_ || MotionSettings::pointerAlternatives(); }

// The newest taker replaces the one before, and the token keeps an old subscription from clearing
// the new handler. If a first take gets token 1 and a second gets 2, letting go of the first finds
// 2 and changes nothing.
rt::Subscription MotionSource::take(Want want, std::function<void(const Reading&)> handler) {
  handler_ = std::move(handler);
  want_ = want;
  std::uint64_t token = ++taken_;
  strokes_ = direction_ = 0;
  return rt::Subscription(life_, [this, token] {
    if (taken_ != token) return;  // taken again since
    handler_ = nullptr;
    want_ = Want::Nothing;
  });
}

void MotionSource::send(const Reading& r) {
  if (!handler_) return;
  auto handler = handler_;  // the handler may let go of the source
  handler(r);
}

void MotionSource::sensorReading(rt::AccelerometerEvent& e) {
  // The reading is stored before the drag's tilt replaces its x, so the sensor's real x is still
  // there to go back to when the drag ends.
  last_ = {e.accelerationX, e.accelerationY, e.accelerationZ};
  Reading r = last_;
  // The drag's tilt stands in for the sensor's x while it is held.
  if (tilted_ && want_ == Want::Tilt) r.x = kHeldTilt;
  send(r);
}

void MotionSource::down(rt::MouseEvent& e) {
  pressed_ = true;
  tilted_ = false;
  originX_ = lastX_ = extremeX_ = e.stageX;
  direction_ = strokes_ = 0;
}

void MotionSource::move(rt::MouseEvent& e) {
  if (!level_.onStage()) return;
  if (want_ == Want::Tilt && pressed_) {
    double dx = std::fabs(e.stageX - originX_);
    if (!tilted_ && dx > kTiltDrag) {
      tilted_ = true;
      send({kHeldTilt, last_.y, last_.z});
    } else if (tilted_ && dx < kTiltDrag / 2) {
      tilted_ = false;
      // With a sensor, x returns to the device's real tilt, so a device that is itself tilted
      // stays tilted. Without one, the reading is (0, 0, 1).
      send({sensor_ ? last_.x : 0, last_.y, last_.z});
    }
  }
  if (want_ == Want::Shake) {
    double x = e.stageX;
    int dir = x > lastX_ ? 1 : (x < lastX_ ? -1 : 0);
    if (dir != 0 && dir != direction_) {
      // A stroke shorter than 40 is not counted, but its end still becomes the new turning point,
      // and the strokes counted before it stay.
      if (direction_ != 0 && std::fabs(lastX_ - extremeX_) >= kWiggle) ++strokes_;
      extremeX_ = lastX_;
      direction_ = dir;
    }
    lastX_ = x;
    if (strokes_ >= kWiggleStrokes) {
      strokes_ = 0;
      send({0.5, 0.5, 1});
      send({-0.5, -0.5, 1});
    }
  }
}

void MotionSource::up(rt::MouseEvent&) {
  pressed_ = false;
  if (!tilted_) return;
  tilted_ = false;
  if (want_ == Want::Tilt) send({sensor_ ? last_.x : 0, last_.y, last_.z});
}

}  // namespace sf::kit
