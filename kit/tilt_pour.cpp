/*
 * Turns motion readings into level steps, once for a tilt and once for a shake. In both, wait()
 * stores a callback and subscribes, reading() is run by the motion source, and stop() cancels the
 * subscription and drops what was stored. A tilt ends its own waiting when the turn completes,
 * whereas a shake stays subscribed and can fire repeatedly until stop().
 */
#include "kit/tilt_pour.hpp"

#include "kit/level.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/core/tween.hpp"

namespace sf::kit {

void TiltPour::wait(const rt::DisplayObjectPtr& held, const rt::AnimatedSpritePtr& vessel,
                    std::function<void()> poured) {
  held_ = held;
  vessel_ = vessel;
  poured_ = std::move(poured);
  accVar = false;
  level_.showOverlay(1);
  readings_ = motion_.take(MotionSource::Want::Tilt, [this](const Reading& r) { reading(r); });
}

void TiltPour::stop() {
  readings_.cancel();
  held_ = nullptr;
  vessel_ = nullptr;
  poured_ = nullptr;
}

void TiltPour::reading(const Reading& r) {
  auto held = held_;
  auto vessel = vessel_;
  if (!held || !vessel) return;
  auto& tweens = rt::Runtime::current()->tweens();
  // `accVar` lets one turn start only once: x = 0.5 begins it, further readings in the range are
  // ignored, and 0.2 turns it back and allows a new one.
  if (r.x > kLow && r.x < kHigh && !accVar) {
    accVar = true;
    cframe = vessel->currentFrame();
    level_.hideOverlay();
    tweens.to(held, kTurn, {{"rotation", kAngle}}, {0, rt::Ease::Default, level_.whileAlive([this] {
                                                      // stop() does not end the tween, so a turn may
                                                      // complete with nothing held any more.
                                                      if (!held_) return;
                                                      // Copied first because stop() clears both fields;
                                                      // having stopped already, `poured` is free to call
                                                      // wait() again.
                                                      auto poured = poured_;
                                                      auto sprite = held_;
                                                      stop();
                                                      sprite->visible = false;
                                                      if (poured) poured();
                                                    })});
  } else if (r.x < kLow && accVar) {
    accVar = false;
    held->visible = true;
    level_.bringToFront(held.get());
    tweens.to(held, kTurn, {{"rotation", 0}});
    level_.showOverlay(1);
    vessel->gotoAndStop(cframe);
  }
}

void Shake::wait(std::function<void()> shaken) {
  shaken_ = std::move(shaken);
  readings_ = motion_.take(MotionSource::Want::Shake, [this](const Reading& r) { reading(r); });
}

void Shake::stop() {
  readings_.cancel();
  shaken_ = nullptr;
}

void Shake::reading(const Reading& r) {
  if (r.x > kShake || r.y < kShake || r.z < kShake) shake1 = true;
  if (r.x < -kShake || r.y < -kShake || r.z < -kShake) shake2 = true;
  // The two flags may come from different readings, as each stays set until both are.
  if (!(shake1 && shake2)) return;
  shake1 = shake2 = false;
  if (auto shaken = shaken_) shaken();
}

}  // namespace sf::kit
