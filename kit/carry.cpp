/*
 * Carries one sprite on the pointer until it is dropped on a target, snaps home or is let go.
 * pickUp and follow both start the drag and end in armRelease, which stores the targets and
 * callbacks and listens for the mouse-up that release then judges. A new carry replaces the stored
 * state of the last.
 */
#include "kit/carry.hpp"

#include "kit/level.hpp"
#include "runtime/core/input.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/core/tween.hpp"

namespace sf::kit {

void Carry::pickUp(const rt::DisplayObjectPtr& sprite, Miss miss, std::vector<Target> targets,
                   std::function<void()> snappedBack, std::function<void()> missed) {
  if (!sprite) return;
  missed_ = std::move(missed);
  sprite_ = sprite;
  home_ = {sprite->x, sprite->y};
  sprite->startDrag(true);
  level_.bringToFront(sprite.get());
  armRelease(miss, std::move(targets), std::move(snappedBack));
}

// Places the sprite under the pointer, in its parent's coordinates, before showing it, so it does
// not flash at its old spot. home_ is left as it was.
void Carry::follow(const rt::DisplayObjectPtr& sprite, Miss miss, std::vector<Target> targets,
                   std::function<void()> snappedBack, std::function<void()> missed) {
  if (!sprite) return;
  missed_ = std::move(missed);
  auto& rt = *rt::Runtime::current();
  sprite_ = sprite;
  if (auto* parent = sprite->parent()) {
    rt::Point at = parent->globalToLocal(rt.input().pointer());
    sprite->x = at.x;
    sprite->y = at.y;
  }
  sprite->visible = true;
  sprite->startDrag(true);
  armRelease(miss, std::move(targets), std::move(snappedBack));
}

void Carry::armRelease(Miss miss, std::vector<Target> targets, std::function<void()> snappedBack) {
  miss_ = miss;
  targets_ = std::move(targets);
  snappedBack_ = std::move(snappedBack);
  // Drops the listener of an earlier carry, so one mouse-up is not judged twice.
  release_.clear();
  // The release is heard on the whole stage: the pointer may lift over a gap in the picture.
  release_.on<rt::MouseEvent>(rt::Runtime::current()->stage(), rt::MouseEvent::MOUSE_UP,
                              [this](rt::MouseEvent&) { release(); });
}

void Carry::letGo() {
  release_.clear();
  if (sprite_) sprite_->stopDrag();
  sprite_ = nullptr;
}

void Carry::release() {
  if (!sprite_) return;
  auto sprite = sprite_;
  // Targets are tried in list order, and the first that is touched and accepts wins; one that
  // refuses lets a later overlapping target have the drop.
  for (auto& t : targets_) {
    auto area = t.area ? t.area() : nullptr;
    if (!area || !area->hitTestObject(*sprite)) continue;
    if (t.accepts && !t.accepts()) continue;
    // Copied, and the carry ended first, because the callback may start a new carry that replaces
    // targets_.
    auto dropped = t.dropped;
    letGo();
    if (dropped) dropped();
    return;
  }
  // The listener stays too, so the next mouse-up tries the targets again.
  if (miss_ == Miss::Stick) return;  // it stays on the pointer
  letGo();
  auto done = snappedBack_;
  if (auto missed = missed_) missed();
  rt::Runtime::current()->tweens().to(sprite, kSnapBack, {{"x", home_.x}, {"y", home_.y}},
                                      {0, rt::Ease::Default, level_.whileAlive([done] {
                                         if (done) done();
                                       })});
}

}  // namespace sf::kit
