#pragma once
// The desktop's stand-in for a phone's accelerometer, driven by keys.
//
// Readings are in g, with the phone's axes: lying still face up it reads (0, 0, 1).
// - Right (or D) held: tilted to x = +0.5 g, inside the pour window 0.3 < x < 0.7, so
//   holding Right pours. Left (or A) held: x = -0.5 g, the other way. When both are held
//   the one pressed last counts.
// - S: one shake, two readings (+1, 0.4, 0.6) then (-1, 0.4, 0.6): the first satisfies only
//   the "x > 0.2" half of the shake test and the second only the "x < -0.2" half, so one
//   press completes exactly one shake. Presses in quick succession queue up.
#include <deque>

namespace rt::sdl {

struct Reading {
  double x = 0, y = 0, z = 1;
  friend bool operator==(const Reading&, const Reading&) = default;
};

// Readings are pushed at this rate, whether they come from a sensor or from the keys.
inline constexpr double kReadingIntervalMs = 50;

class VirtualAccelerometer {
 public:
  static constexpr double kTiltG = 0.5;
  enum class Tilt { Left, Right };

  void press(Tilt t);
  void release(Tilt t);
  void shake();
  // The reading of the next sample (a queued shake goes first).
  Reading next();

 private:
  Reading steady() const;

  bool left_ = false, right_ = false;
  Tilt last_ = Tilt::Right;
  std::deque<Reading> shake_;
};

}  // namespace rt::sdl
