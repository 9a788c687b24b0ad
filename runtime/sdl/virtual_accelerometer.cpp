/*
 * Turns held tilt keys and queued shakes into one reading per call of next(), which uses up the
 * shakes in order before returning to the tilt.
 */
#include "runtime/sdl/virtual_accelerometer.hpp"

#include <cmath>

namespace rt::sdl {

void VirtualAccelerometer::press(Tilt t) {
  (t == Tilt::Left ? left_ : right_) = true;
  last_ = t;
}

void VirtualAccelerometer::release(Tilt t) {
  (t == Tilt::Left ? left_ : right_) = false;
  if (t == last_) last_ = t == Tilt::Left ? Tilt::Right : Tilt::Left;
}

void VirtualAccelerometer::shake() {
  shake_.push_back({+1.0, 0.4, 0.6});
  shake_.push_back({-1.0, 0.4, 0.6});
}

// At a tilt of 0.5, z is about 0.866, which keeps the length of the reading at 1 g.
Reading VirtualAccelerometer::steady() const {
  if (!left_ && !right_) return {0, 0, 1};
  bool toRight = right_ && (!left_ || last_ == Tilt::Right);
  // Tilted about y: gravity splits between x and z.
  return {toRight ? kTiltG : -kTiltG, 0, std::sqrt(1 - kTiltG * kTiltG)};
}

Reading VirtualAccelerometer::next() {
  if (!shake_.empty()) {
    Reading r = shake_.front();
    shake_.pop_front();
    return r;
  }
  return steady();
}

}  // namespace rt::sdl
