// The tilt pour and the shake: with the device, or with the pointer alternatives beside a
// sensor at rest (what a mouse player in the window has).
#include "app/autoplay/handlers.hpp"

namespace sf::app::bot {
namespace {

constexpr rt::Point kDragFrom{640, 400};
constexpr double kDrag = 150;  // past the alternative's 80 units
constexpr double kTurn = 1.4;  // the tilt turn takes 1 s

bool tilt(Scene& s) {
  if (s.play.motion() == Motion::Sensor) {
    s.play.holdDevice(0.5, 0, 1);
    s.play.wait(kTurn);
    s.play.restDevice();
    s.play.wait(0.3);
    return true;
  }
  rt::Point to{kDragFrom.x + kDrag, kDragFrom.y};
  s.play.press(kDragFrom);
  s.play.glide(kDragFrom, to, 6);
  s.play.wait(kTurn);
  s.play.release(to);
  s.play.wait(0.3);
  return true;
}

bool shake(Scene& s) {
  if (s.play.motion() == Motion::Sensor) {
    s.play.holdDevice(1, 0.4, 0.6);
    s.play.wait(0.1);
    s.play.holdDevice(-1, 0.4, 0.6);
    s.play.wait(0.1);
    s.play.restDevice();
    s.play.wait(0.6);
    return true;
  }
  for (int i = 0; i < 8; ++i) s.play.moveTo({i % 2 == 0 ? 740.0 : 540.0, 500});
  s.play.wait(0.6);
  return true;
}

}  // namespace

void addTilt(Handlers& h) { h.onOverlay(1, tilt); }
void addShake(Handlers& h) { h.onOverlay(2, shake); }

}  // namespace sf::app::bot
