/*
 * Moves a vessel forward while the screen is pressed and reports when it reaches its end frame.
 * start stores the job and attaches after a delay; from then on the stage listeners only set
 * mixVar, and the frame subscription reads it in step. end undoes all of this before it calls
 * back.
 */
#include "kit/hold_to_mix.hpp"

#include "kit/level.hpp"
#include "runtime/core/input.hpp"
#include "runtime/core/runtime.hpp"

namespace sf::kit {

HoldToMix::~HoldToMix() = default;

void HoldToMix::start(const rt::AnimatedSpritePtr& vessel, int endFrame, std::function<void()> done,
                      int overlayFrame) {
  level_.showOverlay(overlayFrame);
  if (started_) return;
  started_ = true;
  vessel_ = vessel;
  endFrame_ = endFrame;
  done_ = std::move(done);
  mixVar = false;
  // Going through the level's delay means attach does not run once the level is gone.
  level_.later(kDelayMs, [this] { attach(); });
}

void HoldToMix::attach() {
  if (!started_) return;
  if (auto* h = level_.host()) h->setHandCursor(true);
  auto& rt = *rt::Runtime::current();
  stage_.on<rt::MouseEvent>(rt.stage(), rt::MouseEvent::MOUSE_DOWN, [this](rt::MouseEvent&) {
    if (auto* h = level_.host()) {
      h->stopCommon();
      h->commonSnd("mixer");
    }
    mixVar = true;
  });
  stage_.on<rt::MouseEvent>(rt.stage(), rt::MouseEvent::MOUSE_UP, [this](rt::MouseEvent&) {
    if (auto* h = level_.host()) h->stopCommon();
    mixVar = false;
  });
  frames_ = rt.frames().every([this] { step(); });
}

void HoldToMix::step() {
  auto vessel = vessel_;
  if (!vessel) return;
  if (mixVar) vessel->nextFrame();
  // Tested even when nothing is held, so a vessel already at endFrame_ finishes on the first step.
  if (vessel->currentFrame() >= endFrame_) end();
}

void HoldToMix::end() {
  if (auto* h = level_.host()) {
    h->setHandCursor(false);
    h->stopCommon();
  }
  level_.hideOverlay();
  mixVar = false;
  stage_.clear();
  frames_.cancel();
  started_ = false;
  vessel_ = nullptr;
  // Runs last, from a local, so the callback can call start again without its new state being
  // wiped.
  if (auto done = std::move(done_)) done();
}

}  // namespace sf::kit
