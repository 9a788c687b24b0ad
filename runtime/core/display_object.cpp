/*
 * Works out where an object lies by multiplying matrices up the parent chain, and builds bounds,
 * size and hit tests on that. Bounds pass through the root space on their way to another object's
 * space. A mask counts its users in maskUses_, which keeps it from being a pointer target, while
 * shapeProbes lifts that ban during a shape test. Dragging is handed to the current runtime's
 * input.
 */
#include "runtime/core/display_object.hpp"

#include "runtime/core/container.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/core/stage.hpp"

namespace rt {

DisplayObject::~DisplayObject() {
  if (mask_) --mask_->maskUses_;
}

// Climbs to the root; an object in a detached tree has a root that is no Stage, so the cast gives
// null.
Stage* DisplayObject::stage() const {
  const DisplayObject* top = this;
  while (top->parent_) top = top->parent_;
  return dynamic_cast<Stage*>(const_cast<DisplayObject*>(top));
}

namespace {
int shapeProbes = 0;  // hitTestPoint with shapeFlag in progress: masks answer for their shape
}  // namespace

// The old mask is released before the new one is counted, so setting the same mask again leaves
// its count unchanged.
void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
  if (mask_) --mask_->maskUses_;
  mask_ = std::move(mask);
  if (mask_) ++mask_->maskUses_;
  touchContent();
}

Matrix DisplayObject::concatenatedMatrix() const {
  Matrix m = matrix();
  // Each parent goes on the left, so a local point meets its own matrix first and the root's last.
  for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->matrix() * m;
  return m;
}

Rect DisplayObject::boundsIn(const Matrix& toTarget) const {
  return toTarget.applyToRect(contentBounds());
}

Rect DisplayObject::getBounds(const DisplayObject* targetSpace) const {
  Matrix toRoot = concatenatedMatrix();
  // With a parent at x 100 and this object at x 10 inside it, toRoot moves by 110 and the inverse
  // takes off 100, leaving 10 in the parent's space.
  Matrix toTarget = targetSpace ? targetSpace->concatenatedMatrix().inverted() * toRoot : toRoot;
  Rect r = boundsIn(toTarget);
  if (r.isEmpty()) {
    // Empty objects report their position, with no size.
    Point p = toTarget.apply({0, 0});
    return {p.x, p.y, 0, 0};
  }
  return r;
}

double DisplayObject::width() const { return getBounds(parent_).width; }
double DisplayObject::height() const { return getBounds(parent_).height; }

// Measures at scale 1 and takes the ratio: a base of 50 and a wanted width of 100 give scaleX 2.
// An object without width gets its old scale back, which avoids a division by zero.
void DisplayObject::setWidth(double w) {
  double sx = scaleX;
  scaleX = 1;
  double base = width();
  scaleX = base > 0 ? w / base : sx;
}

void DisplayObject::setHeight(double h) {
  double sy = scaleY;
  scaleY = 1;
  double base = height();
  scaleY = base > 0 ? h / base : sy;
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
  return getBounds(nullptr).intersects(other.getBounds(nullptr));
}

// The shape test borrows pointerTarget, so this object's mouseEnabled is switched on for the call
// and then restored; descendants keep their own flags. shapeProbes is a count because the tested
// object may have a mask, whose test nests inside this one.
bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
  if (!shapeFlag) return getBounds(nullptr).contains({stageX, stageY});
  auto* self = const_cast<DisplayObject*>(this);
  bool mouse = self->mouseEnabled;
  self->mouseEnabled = true;
  ++shapeProbes;
  bool hit = self->pointerTarget({stageX, stageY}) != nullptr;
  --shapeProbes;
  self->mouseEnabled = mouse;
  return hit;
}

bool DisplayObject::maskAllows(Point stagePoint) const {
  if (!mask_) return true;
  return mask_->hitTestPoint(stagePoint.x, stagePoint.y, true);
}

bool DisplayObject::takesPointer() const { return maskUses_ == 0 || shapeProbes > 0; }

DisplayObject* DisplayObject::pointerTarget(Point stagePoint) {
  if (!visible || !mouseEnabled || !takesPointer() || !maskAllows(stagePoint)) return nullptr;
  Point local = globalToLocal(stagePoint);
  return contentHit(local) ? this : nullptr;
}

void DisplayObject::startDrag(bool lockCenter) {
  if (auto* r = Runtime::current()) r->input().startDrag(this, lockCenter);
}

void DisplayObject::stopDrag() {
  if (auto* r = Runtime::current()) r->input().stopDrag(this);
}

EventDispatcher* DisplayObject::propagationParent() const { return parent_; }

// Gives null for an object no shared_ptr owns, where shared_from_this would throw.
std::shared_ptr<void> DisplayObject::keepAlive() { return weak_from_this().lock(); }

}  // namespace rt
