/*
 * Drives timers and frame callbacks through a simulated clock, so the tests control time and
 * nothing waits for real. Each test builds its own Runtime, registers callbacks on it, then calls
 * advance with milliseconds or advanceFrames with a frame count, and checks what the callbacks
 * recorded. Callbacks run inside those advance calls, so results are complete as soon as they
 * return.
 */
#include "runtime/core/timers.hpp"

#include <gtest/gtest.h>

#include "runtime/core/runtime.hpp"

namespace rt {
namespace {

TEST(Timers, DueInOneTickFireInDueOrder) {
  Runtime rt;
  std::vector<std::string> fired;
  rt.timers().delay(30, [&] { fired.push_back("30"); });
  rt.timers().delay(10, [&] { fired.push_back("10"); });
  rt.timers().delay(20, [&] { fired.push_back("20a"); });
  rt.timers().delay(20, [&] { fired.push_back("20b"); });
  rt.setFrameIntervalMs(100);  // one slow frame covers all of them
  rt.advanceFrames(1);
  // The 10 ms entry was added second yet comes first; the two due at 20 ms keep the order in which
  // they were added.
  EXPECT_EQ(fired, (std::vector<std::string>{"10", "20a", "20b", "30"}));
}

TEST(Timers, ZeroDelayFromACallbackWaitsForTheNextTick) {
  Runtime rt;
  std::vector<int> fired;
  rt.timers().delay(0, [&] {
    fired.push_back(1);
    rt.timers().delay(0, [&] { fired.push_back(2); });
  });
  rt.advanceFrames(1);
  EXPECT_EQ(fired, (std::vector<int>{1}));
  rt.advanceFrames(1);
  EXPECT_EQ(fired, (std::vector<int>{1, 2}));
}

TEST(Timers, IntervalClearsItselfAndClearingOthersInsideCallbacksIsSafe) {
  Runtime rt;
  int ticks = 0;
  TimerId victim = rt.timers().delay(150, [] { FAIL() << "cleared"; });
  TimerId self = 0;
  self = rt.timers().interval(100, [&] {
    ++ticks;
    // The first tick comes at about 100 ms, before the victim's 150 ms, so its FAIL must never
    // run. Later ticks clear an id that is already gone.
    rt.timers().clear(victim);
    if (ticks == 3) rt.timers().clear(self);
  });
  rt.advance(1000);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(rt.timers().size(), 0u);
}

TEST(Timers, RepeatCountTimerTicksThenCompletes) {
  Runtime rt;
  Timer t(200, 3);
  std::vector<std::string> seen;
  t.addEventListener(TimerEvent::TIMER,
                     [&](Event&) { seen.push_back("tick" + std::to_string(t.currentCount())); });
  t.addEventListener(TimerEvent::TIMER_COMPLETE, [&](Event&) { seen.push_back("done"); });
  t.start();
  rt.advance(2000);
  EXPECT_EQ(seen, (std::vector<std::string>{"tick1", "tick2", "tick3", "done"}));
  EXPECT_FALSE(t.running());
  t.reset();
  EXPECT_EQ(t.currentCount(), 0);
}

TEST(Timers, TimerFiresOnTheFirstFrameAtOrAfterItsTime) {
  Runtime rt;  // 30 frames per second
  double firedAt = -1;
  Timer t(5000, 1);
  t.addEventListener(TimerEvent::TIMER, [&](Event&) { firedAt = rt.nowMs(); });
  t.start();
  // A frame lasts 1000/30 ms, so 149 frames reach about 4966.7 ms and the 150th lands on 5000.
  rt.advanceFrames(149);
  EXPECT_LT(firedAt, 0);
  rt.advanceFrames(1);
  EXPECT_NEAR(firedAt, 5000, 1e-6);
}

TEST(FrameCallbacks, RunOncePerFrameAndReAddingAddsNothing) {
  Runtime rt;
  struct Counter {
    int n = 0;
    void step() { ++n; }
  } c;
  rt.frames().add(&c, &Counter::step);
  rt.frames().add(&c, &Counter::step);
  rt.advanceFrames(3);
  EXPECT_EQ(c.n, 3);
  rt.frames().remove(&c, &Counter::step);
  rt.advanceFrames(3);
  EXPECT_EQ(c.n, 3);
}

TEST(FrameCallbacks, ACallbackThatRemovesItselfRunsOnce) {
  Runtime rt;
  int runs = 0;
  ListenerKey key;
  // The lambda captures key by reference because add assigns it only after the lambda exists.
  key = rt.frames().add([&] {
    ++runs;
    rt.frames().remove(key);
  });
  rt.advanceFrames(4);
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace rt
