/*
 * Checks how pointer, key and accelerometer input reaches listeners. Input is queued on the
 * Runtime and handed out, in the order it was queued, by the next advanceFrames, so tests queue,
 * tick and then look at what arrived. Pointer input goes to the topmost object that accepts it and
 * bubbles up to the stage; clicks, over and out, and dragging are worked out from the same stream.
 * Questions such as targetAt and hitTestPoint are answered at once, without a tick.
 */
#include "runtime/core/input.hpp"

#include <gtest/gtest.h>

#include "runtime/core/accelerometer.hpp"
#include "runtime/core/runtime.hpp"
#include "support/box.hpp"

namespace rt {
namespace {

using test::box;

TEST(Input, PressGoesToTopmostMouseEnabledObjectAndBubbles) {
  Runtime rt;
  auto under = box(100, 100);
  auto over = box(100, 100);
  under->name = "under";
  over->name = "over";
  rt.stage().addChild(under);
  rt.stage().addChild(over);
  std::vector<std::string> got;
  // Logs the target and the object whose listener is running, so "over@stage" is a press on over
  // heard by the stage. The casts hold because the listeners sit on display objects.
  auto record = [&](Event& e) {
    got.push_back(static_cast<DisplayObject*>(e.target())->name + "@" +
                  static_cast<DisplayObject*>(e.currentTarget())->name);
  };
  under->addEventListener(MouseEvent::MOUSE_DOWN, record);
  over->addEventListener(MouseEvent::MOUSE_DOWN, record);
  rt.stage().name = "stage";
  rt.stage().addEventListener(MouseEvent::MOUSE_DOWN, record);

  rt.queuePointerDown({50, 50});
  rt.advanceFrames(1);
  // Turning it off makes the press land on the box beneath, although this one still covers it.
  over->mouseEnabled = false;  // presses fall through it
  rt.queuePointerDown({50, 50});
  rt.advanceFrames(1);
  rt.queuePointerDown({500, 500});  // nothing there: the stage
  rt.advanceFrames(1);
  EXPECT_EQ(got, (std::vector<std::string>{"over@over", "over@stage", "under@under", "under@stage",
                                           "stage@stage"}));
}

TEST(Input, MouseChildrenOffMakesTheContainerTheTarget) {
  Runtime rt;
  auto group = std::make_shared<Sprite>();
  auto inside = box(10, 10);
  group->addChild(inside);
  group->mouseChildren = false;
  rt.stage().addChild(group);
  // Without mouseChildren off, the box inside would be the target at this point.
  EXPECT_EQ(rt.input().targetAt({5, 5}), group.get());
}

TEST(Input, ClickNeedsPressAndReleaseOnTheSameObject) {
  Runtime rt;
  auto a = box(100, 100), b = box(100, 100);
  b->x = 200;
  rt.stage().addChild(a);
  rt.stage().addChild(b);
  int clicks = 0;
  a->addEventListener(MouseEvent::CLICK, [&](Event&) { ++clicks; });
  // Both gestures are handled within one tick, in order. The second is released at x = 250, over
  // b, which spans 200..300, so it makes no click on either.
  rt.queuePointerDown({50, 50});
  rt.queuePointerUp({50, 50});
  rt.queuePointerDown({50, 50});
  rt.queuePointerUp({250, 50});
  rt.advanceFrames(1);
  EXPECT_EQ(clicks, 1);
}

TEST(Input, OverAndOutFollowThePointer) {
  Runtime rt;
  auto a = box(100, 100);
  rt.stage().addChild(a);
  std::vector<std::string> seen;
  a->addEventListener(MouseEvent::MOUSE_OVER, [&](Event&) { seen.push_back("over"); });
  a->addEventListener(MouseEvent::MOUSE_OUT, [&](Event&) { seen.push_back("out"); });
  rt.queuePointerMove({50, 50});
  // Still inside the box, so moving here must not report a second "over".
  rt.queuePointerMove({60, 60});
  rt.queuePointerMove({300, 300});
  rt.advanceFrames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"over", "out"}));
}

TEST(Input, DragLockedToCentreAndWithOffset) {
  Runtime rt;
  auto parent = std::make_shared<Sprite>();
  parent->x = 100;
  // With this parent, a stage point maps to ((x - 100) / 2, y / 2) in the item's coordinates; the
  // numbers below follow from it.
  parent->scaleX = parent->scaleY = 2;
  auto item = box(20, 20, -10, -10);
  item->x = 10;
  item->y = 10;
  parent->addChild(item);
  rt.stage().addChild(parent);

  // In the parent this is ((140 - 100) / 2, 40 / 2) = (20, 20), where the locked drag puts the
  // item.
  rt.queuePointerDown({140, 40});
  rt.advanceFrames(1);
  item->startDrag(true);  // the registration point jumps to the pointer
  EXPECT_DOUBLE_EQ(item->x, 20);
  EXPECT_DOUBLE_EQ(item->y, 20);
  // Maps to (30, 30) in the parent.
  rt.queuePointerMove({160, 60});
  rt.advanceFrames(1);
  EXPECT_DOUBLE_EQ(item->x, 30);
  EXPECT_DOUBLE_EQ(item->y, 30);
  item->stopDrag();
  // No longer dragged, the item stays, but the pointer itself moves on, and the next drag measures
  // its offset from here.
  rt.queuePointerMove({400, 400});
  rt.advanceFrames(1);
  EXPECT_DOUBLE_EQ(item->x, 30);

  item->startDrag(false);  // keeps the distance to the pointer
  // The pointer moves 20 on the stage, which is 10 in the doubled parent: x goes from 30 to 40 and
  // y stays.
  rt.queuePointerMove({420, 400});
  rt.advanceFrames(1);
  EXPECT_DOUBLE_EQ(item->x, 40);
  EXPECT_DOUBLE_EQ(item->y, 30);
}

// Leaving is the default action of the Back key. It is asked for after the listeners have run,
// unless one of them prevented it.
TEST(Keys, BackLeavesUnlessAHigherPriorityListenerCancels) {
  Runtime rt;
  std::vector<std::string> order;
  bool cancel = true;
  rt.app().addEventListener(KeyboardEvent::KEY_DOWN, [&](Event&) { order.push_back("dialog"); });
  rt.app().addEventListener(
      KeyboardEvent::KEY_DOWN,
      [&](Event& e) {
        order.push_back("service");
        if (cancel) {
          // The two calls do separate jobs: the first keeps the app from leaving, the second keeps
          // the dialog from hearing the key.
          e.preventDefault();
          e.stopImmediatePropagation();
        }
      },
      false, 100);
  rt.queueKey(Key::Back);
  rt.advanceFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"service"}));
  EXPECT_FALSE(rt.app().exitRequested());
  // Now nobody cancels, so the same key reaches both listeners, higher priority first, and the
  // exit is requested.
  cancel = false;
  rt.queueKey(Key::Back);
  rt.advanceFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"service", "service", "dialog"}));
  EXPECT_TRUE(rt.app().exitRequested());
}

TEST(Accelerometer, ReadingsReachEveryLiveReaderBetweenFrames) {
  Runtime rt;
  rt.setAccelerometerSupported(true);
  EXPECT_TRUE(Accelerometer::isSupported());
  Accelerometer a;
  std::vector<double> xs;
  a.addEventListener(AccelerometerEvent::UPDATE, [&](Event& e) {
    xs.push_back(static_cast<AccelerometerEvent&>(e).accelerationX);
  });
  {
    // This reader is destroyed before the reading is queued; a call to its listener would fail the
    // test.
    Accelerometer gone;
    gone.addEventListener(AccelerometerEvent::UPDATE, [](Event&) { FAIL(); });
  }
  // The reading waits in the queue, so the listener has heard nothing until the tick below.
  rt.queueAcceleration(0.5, 0, 1);
  EXPECT_TRUE(xs.empty());
  rt.advanceFrames(1);
  EXPECT_EQ(xs, (std::vector<double>{0.5}));
}

TEST(Input, AMaskTakesNoPointerOnOrOffTheDisplayList) {
  Runtime rt;
  auto cover = box(100, 100);
  auto mask = box(100, 100);
  rt.stage().addChild(cover);
  rt.stage().addChild(mask);  // on top, as an erasing layer in its container is
  EXPECT_EQ(rt.input().targetAt({50, 50}), mask.get());
  cover->setMask(mask);
  // Serving as a mask takes the object out of the search for a target, though it is still a child
  // of the stage and on top.
  EXPECT_EQ(rt.input().targetAt({50, 50}), cover.get());  // the cover shows where the mask is
  EXPECT_TRUE(cover->hitTestPoint(50, 50, true));
  EXPECT_TRUE(mask->hitTestPoint(50, 50, true));  // its own shape still answers
  // Once released, the box is an ordinary child again and takes the pointer as the topmost one.
  cover->setMask(nullptr);
  EXPECT_EQ(rt.input().targetAt({50, 50}), mask.get());
}

}  // namespace
}  // namespace rt
