/*
 * Places the hint hand so that its drawn finger rests on a target, and puts the host's hover glow
 * on sprites. A hint starts from a stage point on the target, found by trial presses or taken as
 * its middle, and ends in pointAtStage, which moves `hand_mc` in level space and then its child
 * `finger` to that point. The hand is looked up by name on each call, so a level without one shows
 * no hint.
 */
#include "kit/hand_hint.hpp"

#include <algorithm>
#include <cstdlib>

#include "kit/level.hpp"
#include "runtime/core/runtime.hpp"

namespace sf::kit {
namespace {

// Only the level's own display counts: the host's curtain still covers a level that has just
// come, and its hints are set up then.
bool reaches(const rt::DisplayObject& target, rt::Point p) {
  Level* level = levelOf(target);
  rt::DisplayObject* hit =
      level ? level->pointerTarget(p) : rt::Runtime::current()->input().targetAt(p);
  // The hit may be a deep child of the target, so the walk climbs its parents. Something else
  // lying over the target has no such parent and gives false.
  for (auto* t = hit; t; t = t->parent())
    if (t == &target) return true;
  return false;
}

rt::Point middle(const rt::DisplayObject& o) {
  rt::Rect b = o.getBounds(nullptr);
  return {b.x + b.width / 2, b.y + b.height / 2};
}

}  // namespace

std::optional<rt::Point> HandHint::pressPoint(const rt::DisplayObject& target, double minY) {
  rt::Rect b = target.getBounds(nullptr);
  rt::Point c = middle(target);
  // The middle first, then rings around it: a picture may have a gap in its middle or be
  // partly covered. Points below minY come first, so that the hand above them stays on the stage.
  std::optional<rt::Point> high;
  for (int ring = 0; ring <= 4; ++ring)
    for (int iy = -ring; iy <= ring; ++iy)
      for (int ix = -ring; ix <= ring; ++ix) {
        // Inner cells belong to smaller rings, so only the rim is tried: 8 points in ring 1, 16 in
        // ring 2.
        if (std::max(std::abs(ix), std::abs(iy)) != ring) continue;
        // Ring 4 stays inside the bounds: for a width of 200 its outermost points lie 80 from the
        // middle.
        rt::Point p{c.x + ix * b.width / 10, c.y + iy * b.height / 10};
        if (!reaches(target, p)) continue;
        if (p.y >= minY) return p;
        if (!high) high = p;
      }
  return high;
}

double HandHint::drawnAbove() const {
  auto h = level_.getChildByName("hand_mc");
  auto* c = dynamic_cast<rt::DisplayObjectContainer*>(h.get());
  auto finger = c ? c->getChildByName("finger") : nullptr;
  if (!finger) return 0;
  // Measured in the finger's own space, where the fingertip is y 0: a top at -90 gives 90, and a
  // top below the tip gives 0.
  return std::max(0.0, -finger->getBounds(finger.get()).y);
}

void HandHint::pointAtStage(double x, double y, rt::Point fingertip) {
  auto h = level_.getChildByName("hand_mc");
  if (!h) return;
  h->visible = true;
  level_.bringToFront(h.get());
  h->x = x;
  h->y = y;
  if (auto* c = dynamic_cast<rt::DisplayObjectContainer*>(h.get()))
    if (auto finger = c->getChildByName("finger")) {
      // The hand must already stand at its new x and y, because globalToLocal converts through its
      // current position.
      rt::Point at = h->globalToLocal(fingertip);
      finger->x = at.x;
      finger->y = at.y;
    }
}

void HandHint::point(double x, double y, const rt::DisplayObject& target, Aim aim) {
  // With 90 drawn above the tip, minY is 90 + 24 = 114.
  std::optional<rt::Point> tip = aim == Aim::Press ? pressPoint(target, drawnAbove() + kBob)
                                                   : std::optional<rt::Point>(middle(target));
  if (!tip) tip = middle(target);
  pointAtStage(x, y, *tip);
}

void HandHint::pointAt(const rt::DisplayObject& target, Aim aim) {
  std::optional<rt::Point> tip = aim == Aim::Press ? pressPoint(target, drawnAbove() + kBob)
                                                   : std::optional<rt::Point>(middle(target));
  if (!tip) tip = middle(target);
  // The lift is made in stage units before the change to level space: a tip at stage y 400 puts
  // the registration at stage y 250.
  rt::Point reg = level_.globalToLocal({tip->x, tip->y - kHang});
  pointAtStage(reg.x, reg.y, *tip);
}

void HandHint::hide() {
  if (auto h = level_.getChildByName("hand_mc")) h->visible = false;
}

void HandHint::toFront() {
  if (auto h = level_.getChildByName("hand_mc")) level_.bringToFront(h.get());
}

bool HandHint::shown() const {
  auto h = level_.getChildByName("hand_mc");
  return h && h->visible;
}

std::optional<rt::Point> HandHint::fingertip() const {
  auto h = level_.getChildByName("hand_mc");
  if (!h) return std::nullopt;
  if (auto* c = dynamic_cast<rt::DisplayObjectContainer*>(h.get()))
    if (auto finger = c->getChildByName("finger")) return finger->localToGlobal({0, 0});
  return h->localToGlobal({0, 0});
}

// ---- Hover glow ----

void HoverGlow::arm(rt::DisplayObject& sprite) {
  auto& scope = armed_[&sprite];
  // Arming a sprite again drops its earlier listeners, so one pointer event does not reach the
  // host twice.
  scope.clear();
  scope.on<rt::MouseEvent>(sprite, rt::MouseEvent::MOUSE_OVER, [this](rt::MouseEvent& e) {
    if (auto* h = level_.host()) h->overFun(e);
  });
  scope.on<rt::MouseEvent>(sprite, rt::MouseEvent::MOUSE_OUT, [this](rt::MouseEvent& e) {
    if (auto* h = level_.host()) h->outFun(e);
  });
}

void HoverGlow::disarm(rt::DisplayObject& sprite) {
  // With the listeners gone no later MOUSE_OUT reaches outFun, so the filters have to be cleared
  // here.
  armed_.erase(&sprite);
  sprite.filters.clear();
  sprite.touchContent();
}

void HoverGlow::disarmAll() { armed_.clear(); }

}  // namespace sf::kit
