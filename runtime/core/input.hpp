#pragma once
// Pointer, key and application input, routed to display objects and the application.
#include <memory>
#include <string>

#include "runtime/core/display_object.hpp"
#include "runtime/core/events.hpp"

namespace rt {

class Stage;

class MouseEvent : public Event {
 public:
  MouseEvent(std::string type, Point stagePoint, Point localPoint, bool buttonDown,
             bool bubbles = true)
      : Event(std::move(type), bubbles),
        stageX(stagePoint.x),
        stageY(stagePoint.y),
        localX(localPoint.x),
        localY(localPoint.y),
        buttonDown(buttonDown) {}
  double stageX, stageY, localX, localY;
  bool buttonDown;
  // The object the pointer came from or went to (over / out).
  DisplayObject* relatedObject = nullptr;

  static constexpr const char* MOUSE_DOWN = "mouseDown";
  static constexpr const char* MOUSE_UP = "mouseUp";
  static constexpr const char* MOUSE_MOVE = "mouseMove";
  static constexpr const char* CLICK = "click";
  static constexpr const char* MOUSE_OVER = "mouseOver";
  static constexpr const char* MOUSE_OUT = "mouseOut";
  static constexpr const char* ROLL_OVER = "rollOver";
  static constexpr const char* ROLL_OUT = "rollOut";
};

enum class Key { Back, Menu, Search, Enter, Space, Left, Right, Up, Down, Other };

class KeyboardEvent : public Event {
 public:
  KeyboardEvent(std::string type, Key key, int code = 0)
      : Event(std::move(type), true, true), key(key), code(code) {}
  Key key;
  int code;  // the front end's own key code for Key::Other
  static constexpr const char* KEY_DOWN = "keyDown";
  static constexpr const char* KEY_UP = "keyUp";
};

// The application: lifecycle events (activate, deactivate, exiting, networkChange) and keys.
// A key's default action runs after every listener unless one prevented it: the back key's
// default is to leave the application.
class Application : public EventDispatcher {
 public:
  void exit() { exitRequested_ = true; }
  bool exitRequested() const { return exitRequested_; }
  bool active() const { return active_; }

  // Called by the runtime when the queued item is delivered.
  void deliverKey(Key key, int code, bool down);
  void deliverLifecycle(const std::string& type);

 private:
  bool exitRequested_ = false;
  bool active_ = true;
};

// Pointer routing and dragging. The front end feeds stage points; the runtime queues them.
class Input {
 public:
  explicit Input(Stage& stage) : stage_(stage) {}

  void pointerDown(Point stagePoint);
  void pointerMove(Point stagePoint);
  void pointerUp(Point stagePoint);

  void startDrag(DisplayObject* obj, bool lockCenter);
  void stopDrag(DisplayObject* obj);
  DisplayObject* dragged() const { return drag_.lock().get(); }

  Point pointer() const { return pointer_; }
  bool buttonDown() const { return down_; }
  // Whether the object under the pointer asks for the hand cursor.
  bool handCursor() const;
  // The topmost pointer target at a stage point (the stage if nothing else).
  DisplayObject* targetAt(Point stagePoint) const;

 private:
  void updateOver(Point p);
  void followDrag();

  Stage& stage_;
  Point pointer_{};
  bool down_ = false;
  std::weak_ptr<DisplayObject> pressed_;
  std::weak_ptr<DisplayObject> over_;
  std::weak_ptr<DisplayObject> drag_;
  Point dragOffset_{};
};

}  // namespace rt
