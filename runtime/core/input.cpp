/*
 * Turns pointer positions into mouse events on the display object under the pointer, and passes
 * keys and lifecycle changes to the application's listeners. Each pointer call stores the position
 * first, because dragging reads it from there. Moves and releases shift the dragged object before
 * hit testing, so the test sees its new place. The pressed, hovered and dragged objects are held
 * weakly between calls.
 */
#include "runtime/core/input.hpp"

#include <vector>

#include "runtime/core/container.hpp"
#include "runtime/core/stage.hpp"

namespace rt {
namespace {

std::shared_ptr<DisplayObject> share(DisplayObject* o) {
  return o ? o->shared_from_this() : nullptr;
}

void send(DisplayObject* target, const char* type, Point p, bool down, bool bubbles = true,
          DisplayObject* related = nullptr) {
  if (!target) return;
  MouseEvent e(type, p, target->globalToLocal(p), down, bubbles);
  e.relatedObject = related;
  target->dispatchEvent(e);
}

// Lists the object first and its root last; null gives an empty list. Shared references keep the
// entries alive while handlers change the tree.
std::vector<std::shared_ptr<DisplayObject>> chain(DisplayObject* o) {
  std::vector<std::shared_ptr<DisplayObject>> c;
  for (DisplayObject* p = o; p; p = p->parent()) c.push_back(share(p));
  return c;
}

}  // namespace

void Application::deliverKey(Key key, int code, bool down) {
  KeyboardEvent e(down ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP, key, code);
  bool proceed = dispatchEvent(e);
  if (down && proceed && key == Key::Back) exit();
}

void Application::deliverLifecycle(const std::string& type) {
  // The flag changes before the dispatch, so listeners that read active() see the new state.
  if (type == Event::ACTIVATE) active_ = true;
  if (type == Event::DEACTIVATE) active_ = false;
  Event e(type);
  dispatchEvent(e);
}

DisplayObject* Input::targetAt(Point p) const { return stage_.pointerTarget(p); }

void Input::pointerDown(Point p) {
  pointer_ = p;
  down_ = true;
  updateOver(p);
  DisplayObject* t = targetAt(p);
  pressed_ = share(t);
  send(t, MouseEvent::MOUSE_DOWN, p, true);
}

void Input::pointerMove(Point p) {
  pointer_ = p;
  followDrag();
  updateOver(p);
  send(targetAt(p), MouseEvent::MOUSE_MOVE, p, down_);
}

void Input::pointerUp(Point p) {
  pointer_ = p;
  down_ = false;
  followDrag();
  updateOver(p);
  auto t = share(targetAt(p));
  send(t.get(), MouseEvent::MOUSE_UP, p, false);
  // Press on A and release on B sends only the mouse-up, to B. The press is cleared before the
  // click goes out.
  auto pressed = pressed_.lock();
  pressed_.reset();
  if (t && pressed && t == pressed) send(t.get(), MouseEvent::CLICK, p, false);
}

void Input::updateOver(Point p) {
  auto now = share(targetAt(p));
  auto before = over_.lock();
  if (now == before) return;
  over_ = now;
  // Roll events go to the objects that the pointer left or entered, not to shared ancestors.
  auto oldChain = chain(before.get());
  auto newChain = chain(now.get());
  auto inChain = [](const std::vector<std::shared_ptr<DisplayObject>>& c, const DisplayObject* o) {
    for (auto& x : c)
      if (x.get() == o) return true;
    return false;
  };
  if (before) {
    send(before.get(), MouseEvent::MOUSE_OUT, p, down_, true, now.get());
    for (auto& o : oldChain)
      if (!inChain(newChain, o.get()))
        send(o.get(), MouseEvent::ROLL_OUT, p, down_, false, now.get());
  }
  if (now) {
    send(now.get(), MouseEvent::MOUSE_OVER, p, down_, true, before.get());
    // Walks the chain backwards, so an entered parent hears of it before its child; roll-outs go
    // child first.
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
      if (!inChain(oldChain, it->get()))
        send(it->get(), MouseEvent::ROLL_OVER, p, down_, false, before.get());
  }
}

void Input::startDrag(DisplayObject* obj, bool lockCenter) {
  if (!obj) return;
  drag_ = share(obj);
  if (lockCenter) {
    dragOffset_ = {0, 0};
  } else {
    // The offset is in the parent's coordinates, like x and y. An object at x 50 grabbed at 42
    // gets offset 8, so a pointer at 60 puts it at 68.
    Point inParent = obj->parent() ? obj->parent()->globalToLocal(pointer_) : pointer_;
    dragOffset_ = {obj->x - inParent.x, obj->y - inParent.y};
  }
  followDrag();
}

void Input::stopDrag(DisplayObject* obj) {
  auto d = drag_.lock();
  // Null stops whatever is being dragged; an object that is not the dragged one changes nothing.
  if (!d || (obj && d.get() != obj)) return;
  drag_.reset();
}

void Input::followDrag() {
  auto d = drag_.lock();
  if (!d) return;
  Point inParent = d->parent() ? d->parent()->globalToLocal(pointer_) : pointer_;
  d->x = inParent.x + dragOffset_.x;
  d->y = inParent.y + dragOffset_.y;
}

bool Input::handCursor() const {
  for (DisplayObject* o = targetAt(pointer_); o; o = o->parent()) {
    if (o->buttonMode && o->useHandCursor) return true;
  }
  return false;
}

}  // namespace rt
