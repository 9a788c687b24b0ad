#pragma once
// Drives a runtime like a player would: presses on named objects, drags, tilts, holds.
#include <string>

#include "runtime/core/container.hpp"
#include "runtime/core/runtime.hpp"

namespace rt::test {

class Driver {
 public:
  explicit Driver(Runtime& rt) : rt_(rt) {}

  // The object at a dotted path from the stage ("main.play_btn"); fails the test if absent.
  DisplayObjectPtr find(const std::string& path) const;
  // The stage point at the centre of an object's bounds.
  Point centreOf(const DisplayObject& obj) const;

  // Press and release at a stage point / on the centre of an object, one frame apart.
  void tap(Point p);
  void tap(const DisplayObject& obj) { tap(centreOf(obj)); }
  void press(Point p);
  void release(Point p);
  void move(Point p);
  // Press on `from`, move in steps to `to`, release there.
  void drag(Point from, Point to, int steps = 5);
  void tilt(double x, double y = 0, double z = -1);

  void frames(int n) { rt_.advanceFrames(n); }
  void seconds(double s) { rt_.advance(s * 1000); }

 private:
  Runtime& rt_;
};

}  // namespace rt::test
