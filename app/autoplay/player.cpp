/*
 * Drives the runtime by queuing input and then advancing its clock, so a press, move or release
 * has had one frame to take effect when the call returns. The sensor timer belongs to the same
 * runtime and sends whatever reading holdDevice stored last, so a new reading goes out at the next
 * interval, not at once.
 */
#include "app/autoplay/player.hpp"

#include <algorithm>

#include "app/png_file.hpp"
#include "runtime/core/runtime.hpp"

namespace sf::app::bot {

Player::Player(rt::Runtime& runtime, Motion motion,
               std::optional<std::filesystem::path> screenshots)
    : rt_(runtime), motion_(motion), screenshots_(std::move(screenshots)) {
  rt_.setAccelerometerSupported(true);
  sensor_ = rt_.timers().interval(kReadingMs, [this] { rt_.queueAcceleration(x_, y_, z_); });
}

// The timer's callback uses this object's readings, so it has to stop before they go.
Player::~Player() { rt_.timers().clear(sensor_); }

void Player::wait(double seconds) { rt_.advance(seconds * 1000); }

bool Player::waitFor(const std::function<bool()>& done, double seconds) {
  // The condition is tested before each 0.1 s step and once more at the end, so one already met
  // costs no time.
  for (double t = 0; t < seconds; t += 0.1) {
    if (done()) return true;
    wait(0.1);
  }
  return done();
}

void Player::press(rt::Point p) {
  rt_.queuePointerMove(p);
  rt_.queuePointerDown(p);
  rt_.advanceFrames(1);
}

void Player::moveTo(rt::Point p) {
  rt_.queuePointerMove(p);
  rt_.advanceFrames(1);
}

void Player::release(rt::Point p) {
  rt_.queuePointerUp(p);
  rt_.advanceFrames(1);
}

void Player::tap(rt::Point p) {
  press(p);
  release(p);
}

void Player::glide(rt::Point from, rt::Point to, int steps) {
  // Starts at 1 because the pointer is taken to be at `from` already: x from 640 to 790 in 6 steps
  // gives 665, 690 and so on, ending on `to`.
  for (int i = 1; i <= steps; ++i)
    moveTo({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
}

void Player::holdDevice(double x, double y, double z) {
  x_ = x;
  y_ = y;
  z_ = z;
}

void Player::picture(const std::string& name) {
  if (!screenshots_) return;
  if (!painter_) painter_ = makeStagePainter(rt_.stage());
  std::filesystem::create_directories(*screenshots_);
  writePng(painter_(), *screenshots_ / (name + ".png"));
}

void Player::pictureOnce(const std::string& name) {
  if (std::find(pictured_.begin(), pictured_.end(), name) != pictured_.end()) return;
  pictured_.push_back(name);
  picture(name);
}

}  // namespace sf::app::bot
