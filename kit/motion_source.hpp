#pragma once
// One motion source per level: the accelerometer's readings and the pointer alternatives to
// tilting and shaking, combined into one stream of readings for the tilt pour and the shake.
//
// Pointer alternatives, offered while a part wants them: a sideways drag past kTiltDrag holds
// a tilt (x 0.5 g) until the drag comes back or the pointer lifts; wiggling the pointer
// (kWiggleStrokes strokes of kWiggle) gives one shake. While the drag holds its tilt, the
// sensor's readings reach the parts with that tilt in place of their x, so a sensor at rest
// (the desktop's sends (0, 0, 1) every 50 ms) does not undo it; without the drag, readings
// pass as they come, so a real tilt pours and undoes as it always did.
#include <functional>
#include <memory>

#include "runtime/core/accelerometer.hpp"
#include "runtime/core/events.hpp"
#include "runtime/core/input.hpp"

namespace sf::kit {

class Level;

struct Reading {
  double x = 0, y = 0, z = 0;
};

struct MotionSettings {
  // Accelerometer readings are used (a configuration value turns motion input off).
  static bool& motionInput();
  // The pointer alternatives are offered.
  static bool& pointerAlternatives();
};

class MotionSource {
 public:
  static constexpr double kTiltDrag = 80;   // stage units sideways for a tilt
  static constexpr double kWiggle = 40;     // stage units of one wiggle stroke
  static constexpr int kWiggleStrokes = 3;  // direction changes for a shake
  static constexpr double kHeldTilt = 0.5;  // the drag's reading, inside the pour window

  enum class Want { Nothing, Tilt, Shake };

  explicit MotionSource(Level& level);
  ~MotionSource();
  MotionSource(const MotionSource&) = delete;
  MotionSource& operator=(const MotionSource&) = delete;

  // Whether the device gives readings (read once, when the level is made: `isSupported`).
  bool sensorSupported() const { return sensor_; }
  // Whether readings come at all: from the sensor or the pointer alternatives.
  bool available() const;

  // The one handler of the readings; the part that takes it says which alternative it wants.
  [[nodiscard]] rt::Subscription take(Want want, std::function<void(const Reading&)> handler);

 private:
  void sensorReading(rt::AccelerometerEvent& e);
  void down(rt::MouseEvent& e);
  void move(rt::MouseEvent& e);
  void up(rt::MouseEvent& e);
  void send(const Reading& r);

  Level& level_;
  bool sensor_ = false;
  rt::Accelerometer acc_;
  rt::ListenerScope pointer_;
  rt::ListenerScope readings_;
  std::function<void(const Reading&)> handler_;
  Want want_ = Want::Nothing;
  std::uint64_t taken_ = 0;
  bool pressed_ = false, tilted_ = false;
  double originX_ = 0, lastX_ = 0, extremeX_ = 0;
  int direction_ = 0, strokes_ = 0;
  Reading last_{0, 0, 1};
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace sf::kit
