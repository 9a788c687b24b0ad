/*
 * Turns a player's gestures into queued runtime input, with one frame after each step so that the
 * game handles it before the next. A tap therefore takes two frames, and a drag takes steps + 2.
 */
#include "support/driver.hpp"

#include <gtest/gtest.h>

namespace rt::test {

DisplayObjectPtr Driver::find(const std::string& path) const {
  auto found = rt_.stage().find(path);
  EXPECT_TRUE(found) << "no object at " << path;
  return found;
}

Point Driver::centreOf(const DisplayObject& obj) const {
  Rect b = obj.getBounds(nullptr);
  return {b.x + b.width / 2, b.y + b.height / 2};
}

void Driver::press(Point p) {
  // The pointer is moved first, so it is already at the point when the button goes down.
  rt_.queuePointerMove(p);
  rt_.queuePointerDown(p);
  rt_.advanceFrames(1);
}

void Driver::release(Point p) {
  rt_.queuePointerUp(p);
  rt_.advanceFrames(1);
}

void Driver::move(Point p) {
  rt_.queuePointerMove(p);
  rt_.advanceFrames(1);
}

void Driver::tap(Point p) {
  press(p);
  release(p);
}

void Driver::drag(Point from, Point to, int steps) {
  press(from);
  for (int i = 1; i <= steps; ++i)
    move({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
  release(to);
}

void Driver::tilt(double x, double y, double z) {
  rt_.queueAcceleration(x, y, z);
  rt_.advanceFrames(1);
}

}  // namespace rt::test
