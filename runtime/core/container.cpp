/*
 * Owns an ordered child list, drawn from first to last, and keeps each child's parent_ in step
 * with it. Additions go through insertAt and removals through detach, which also send the added
 * and removed events; changes of order within one parent send none. Handlers run in the middle of
 * these operations and may alter the same list, so positions and parents are checked again after
 * them. Lookups, bounds and pointer tests walk the resulting tree.
 */
#include "runtime/core/container.hpp"

#include <algorithm>

namespace rt {
namespace {

// Tells the object first and then its descendants. The copied list holds shared pointers, so a
// child that a handler removes stays alive until its turn.
void dispatchStageChange(DisplayObject& obj, const char* type) {
  Event e(type);
  obj.dispatchEvent(e);
  if (auto* c = dynamic_cast<DisplayObjectContainer*>(&obj)) {
    auto kids = c->children();  // handlers may change the list
    for (auto& k : kids) dispatchStageChange(*k, type);
  }
}

}  // namespace

// Children can outlive the container when others share them, so their raw parent pointer must not
// be left dangling. No removal events are sent here.
DisplayObjectContainer::~DisplayObjectContainer() {
  for (auto& c : children_) c->parent_ = nullptr;
}

DisplayObjectPtr DisplayObjectContainer::insertAt(DisplayObjectPtr child, std::size_t index) {
  if (!child || child.get() == this) return child;
  if (auto* old = child->parent_) {
    if (old == this) {
      auto it = std::find(children_.begin(), children_.end(), child);
      std::size_t from = static_cast<std::size_t>(it - children_.begin());
      children_.erase(it);
      // Erasing the child shifts later ones down. Moving A to index 2 in [A, B, C] gives index 1
      // and [B, A, C], so A lands just below C, which stood at 2.
      if (index > from) --index;
      children_.insert(children_.begin() + static_cast<long>(std::min(index, children_.size())),
                       child);
      touchContent();
      return child;
    }
    old->removeChild(child.get());
  }
  // Clamped only after the old parent let go, since its removal handlers may have shortened this
  // list.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<long>(index), child);
  child->parent_ = this;
  touchContent();
  Event added(Event::ADDED, true);
  child->dispatchEvent(added);
  // A handler of the added event may have moved the child away; it then gets no stage event from
  // here.
  if (stage() && child->parent_ == this) dispatchStageChange(*child, Event::ADDED_TO_STAGE);
  return child;
}

DisplayObjectPtr DisplayObjectContainer::addChild(DisplayObjectPtr child) {
  std::size_t end = children_.size();
  if (child && child->parent_ == this) end = children_.size();
  return insertAt(std::move(child), end);
}

DisplayObjectPtr DisplayObjectContainer::addChildAt(DisplayObjectPtr child, int index) {
  return insertAt(std::move(child), static_cast<std::size_t>(std::max(0, index)));
}

// Events go out while the child is still attached, so they can bubble through its parents and
// handlers can still reach the stage. The local pointer keeps the child alive throughout.
void DisplayObjectContainer::detach(std::size_t index) {
  DisplayObjectPtr child = children_[index];
  Event removed(Event::REMOVED, true);
  child->dispatchEvent(removed);
  if (stage()) dispatchStageChange(*child, Event::REMOVED_FROM_STAGE);
  // Handlers may have moved it already.
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) {
    children_.erase(it);
    child->parent_ = nullptr;
    child->timelineDepth_ = -1;
  }
  touchContent();
}

// Takes a reference before detaching, so the caller receives the object even if the list held the
// last one.
DisplayObjectPtr DisplayObjectContainer::removeChild(const DisplayObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const DisplayObjectPtr& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  DisplayObjectPtr keep = *it;
  detach(static_cast<std::size_t>(it - children_.begin()));
  return keep;
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index) {
  if (index < 0 || index >= numChildren()) return nullptr;
  DisplayObjectPtr keep = children_[static_cast<std::size_t>(index)];
  detach(static_cast<std::size_t>(index));
  return keep;
}

// Goes on until the list is empty, so children that handlers add meanwhile are removed too.
void DisplayObjectContainer::removeChildren() {
  while (!children_.empty()) detach(children_.size() - 1);
}

// Here the index is the final position, counted after the child is taken out: A to 1 in [A, B, C]
// gives [B, A, C], while addChildAt with the same index leaves the order unchanged.
void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const DisplayObjectPtr& c) { return c.get() == child; });
  if (it == children_.end()) return;
  DisplayObjectPtr keep = *it;
  children_.erase(it);
  std::size_t i = std::min(static_cast<std::size_t>(std::max(0, index)), children_.size());
  children_.insert(children_.begin() + static_cast<long>(i), keep);
  touchContent();
}

void DisplayObjectContainer::bringToFront(const DisplayObject* child) {
  setChildIndex(child, numChildren() - 1);
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return static_cast<int>(i);
  return -1;
}

DisplayObjectPtr DisplayObjectContainer::getChildAt(int index) const {
  if (index < 0 || index >= numChildren()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

DisplayObjectPtr DisplayObjectContainer::getChildByName(std::string_view n) const {
  for (auto& c : children_)
    if (c->name == n) return c;
  return nullptr;
}

// For "toy.item" it finds "toy" here, drops four characters and looks for "item" inside it. Only
// the first child of each name is followed, a step through something that is no container gives
// null, and a name that itself contains a dot cannot be reached.
DisplayObjectPtr DisplayObjectContainer::find(std::string_view path) const {
  const DisplayObjectContainer* at = this;
  DisplayObjectPtr found;
  while (true) {
    auto dot = path.find('.');
    found = at->getChildByName(path.substr(0, dot));
    if (!found || dot == std::string_view::npos) return found;
    at = dynamic_cast<DisplayObjectContainer*>(found.get());
    if (!at) return nullptr;
    path.remove_prefix(dot + 1);
  }
}

// Climbs from the object to its root, which costs the depth of the tree and not its size; null
// gives false.
bool DisplayObjectContainer::contains(const DisplayObject* obj) const {
  for (const DisplayObject* p = obj; p; p = p->parent()) {
    if (p == this) return true;
  }
  return false;
}

Rect DisplayObjectContainer::boundsIn(const Matrix& toTarget) const {
  Rect r = DisplayObject::boundsIn(toTarget);
  for (auto& c : children_) {
    if (!c->visible) continue;
    // The child's matrix is applied first and toTarget after it, so nested transforms build up on
    // the way down.
    r = r.united(c->boundsIn(toTarget * c->matrix()));
  }
  return r;
}

// A failed visibility or mask test here cuts off the whole subtree. With mouseChildren false a
// child must still be hit by its own rules, but the container is reported in its place, or null if
// it is not mouse-enabled; lower siblings are then not tried.
DisplayObject* DisplayObjectContainer::pointerTarget(Point stagePoint) {
  if (!visible || !takesPointer() || !maskAllows(stagePoint)) return nullptr;
  // Topmost child first. A container that is not mouse-enabled still lets children take presses.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    DisplayObject& c = **it;
    if (DisplayObject* hit = c.pointerTarget(stagePoint)) {
      if (!mouseChildren) return mouseEnabled ? this : nullptr;
      return hit;
    }
  }
  if (mouseEnabled && contentHit(globalToLocal(stagePoint))) return this;
  return nullptr;
}

}  // namespace rt
