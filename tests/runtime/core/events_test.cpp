/*
 * Checks the path of an event and the life of its listeners. An event goes down from the root in
 * the capture phase, reaches its target and, if it bubbles, climbs back up; at each object
 * listeners run by priority, then in order of adding. Listeners can be given as an object with a
 * method, or as a function that is let go by key, by Subscription or by ListenerScope. Most tests
 * append to a log and compare the whole sequence, so an extra call fails as surely as a missing
 * one.
 */
#include "runtime/core/events.hpp"

#include <gtest/gtest.h>

#include "runtime/core/container.hpp"

namespace rt {
namespace {

// Logs its tag with the phase as a number: 1 for capture, 2 for the target, 3 for bubbling. It
// does not own the log, which has to outlive the dispatches.
struct Recorder {
  std::vector<std::string>* log;
  std::string tag;
  void on(Event& e) { log->push_back(tag + ":" + std::to_string(static_cast<int>(e.phase()))); }
};

TEST(Events, CaptureTargetBubbleOrder) {
  auto root = std::make_shared<Sprite>();
  auto mid = std::make_shared<Sprite>();
  auto leaf = std::make_shared<Sprite>();
  root->addChild(mid);
  mid->addChild(leaf);
  std::vector<std::string> log;
  Recorder rc{&log, "root-c"}, rb{&log, "root-b"}, mc{&log, "mid-c"}, mb{&log, "mid-b"},
      lt{&log, "leaf"};
  // The last argument asks for the capture phase; without it a listener above the target hears the
  // event on the way up.
  root->addEventListener("ping", &rc, &Recorder::on, true);
  root->addEventListener("ping", &rb, &Recorder::on);
  mid->addEventListener("ping", &mc, &Recorder::on, true);
  mid->addEventListener("ping", &mb, &Recorder::on);
  leaf->addEventListener("ping", &lt, &Recorder::on);

  Event bubbling("ping", true);
  leaf->dispatchEvent(bubbling);
  EXPECT_EQ(log,
            (std::vector<std::string>{"root-c:1", "mid-c:1", "leaf:2", "mid-b:3", "root-b:3"}));

  log.clear();
  // An event that does not bubble still passes down through the capture listeners; only the way
  // back up is left out.
  Event flat("ping", false);
  leaf->dispatchEvent(flat);
  EXPECT_EQ(log, (std::vector<std::string>{"root-c:1", "mid-c:1", "leaf:2"}));
}

TEST(Events, PriorityThenOrderAndDuplicatesAddNothing) {
  EventDispatcher d;
  std::vector<std::string> log;
  Recorder a{&log, "a"}, b{&log, "b"}, c{&log, "c"};
  d.addEventListener("x", &a, &Recorder::on);
  d.addEventListener("x", &b, &Recorder::on, false, 100);
  d.addEventListener("x", &c, &Recorder::on);
  // The duplicate does not change the priority either: a keeps its first one, 0, and still runs
  // after b with 100.
  d.addEventListener("x", &a, &Recorder::on, false, 500);  // already there: ignored
  Event e("x");
  d.dispatchEvent(e);
  EXPECT_EQ(log, (std::vector<std::string>{"b:2", "a:2", "c:2"}));

  // Object and method together identify the listener, so this removes a and leaves c, which uses
  // the same method.
  d.removeEventListener("x", &a, &Recorder::on);
  log.clear();
  d.dispatchEvent(e);
  EXPECT_EQ(log, (std::vector<std::string>{"b:2", "c:2"}));
  EXPECT_TRUE(d.hasListener("x", &c, &Recorder::on));
  EXPECT_FALSE(d.hasListener("x", &a, &Recorder::on));
}

TEST(Events, StopImmediateAndStopPropagation) {
  auto parent = std::make_shared<Sprite>();
  auto child = std::make_shared<Sprite>();
  parent->addChild(child);
  std::vector<std::string> log;
  child->addEventListener("x", [&](Event& e) {
    log.push_back("first");
    e.stopPropagation();
  });
  child->addEventListener("x", [&](Event&) { log.push_back("second"); });
  parent->addEventListener("x", [&](Event&) { log.push_back("parent"); });
  Event e("x", true);
  child->dispatchEvent(e);
  // stopPropagation lets the rest of the current object run, nothing further up.
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));

  auto other = std::make_shared<Sprite>();
  parent->addChild(other);
  log.clear();
  other->addEventListener("x", [&](Event& ev) {
    log.push_back("only");
    ev.stopImmediatePropagation();
  });
  other->addEventListener("x", [&](Event&) { log.push_back("never"); });
  // This event bubbles and the parent still listens, so it is the stop that keeps "parent" out of
  // the log.
  Event e2("x", true);
  other->dispatchEvent(e2);
  EXPECT_EQ(log, (std::vector<std::string>{"only"}));
}

TEST(Events, ListenersChangedDuringDispatch) {
  EventDispatcher d;
  std::vector<std::string> log;
  // Declared ahead of the first listener, which captures it by reference; it is filled in below,
  // before the first dispatch.
  ListenerKey second;
  d.addEventListener("x", [&](Event&) {
    log.push_back("first");
    d.removeListener("x", second);                                     // not called any more
    d.addEventListener("x", [&](Event&) { log.push_back("added"); });  // not for this event
  });
  second = d.addEventListener("x", [&](Event&) { log.push_back("second"); });
  Event e("x");
  d.dispatchEvent(e);
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  log.clear();
  // The first listener runs again and adds one more "added". That one waits too, so the log holds
  // the word once.
  d.dispatchEvent(e);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

TEST(Events, DefaultPreventedOnlyWhenCancelable) {
  EventDispatcher d;
  d.addEventListener("x", [](Event& e) { e.preventDefault(); });
  Event cancelable("x", false, true), plain("x");
  // dispatchEvent returns false when a listener prevented the default; preventDefault on a plain
  // event has no effect.
  EXPECT_FALSE(d.dispatchEvent(cancelable));
  EXPECT_TRUE(d.dispatchEvent(plain));
}

TEST(Events, SubscriptionsLetGoWhenTheyGoAndOutliveTheirDispatcher) {
  auto source = std::make_unique<Sprite>();
  int calls = 0;
  Event ping("ping");
  {
    Subscription s = source->listen("ping", [&](Event&) { ++calls; });
    source->dispatchEvent(ping);
    EXPECT_TRUE(s.active());
  }
  source->dispatchEvent(ping);  // gone with its subscription
  EXPECT_EQ(calls, 1);

  ListenerScope scope;
  scope.on(*source, "ping", [&](Event&) { ++calls; });
  scope.on(*source, "ping", [&](Event&) { calls += 10; });
  // Each listener adds a different amount, so the sum shows which ones ran: 1 + 1 + 10 + 100 =
  // 112. After scope.clear only the moved one is left, giving 212.
  Subscription moved = source->listen("ping", [&](Event&) { calls += 100; });
  // Moving hands over the one listener: it is neither dropped with the old holder nor called
  // twice.
  Subscription taker = std::move(moved);
  source->dispatchEvent(ping);
  EXPECT_EQ(calls, 112);
  scope.clear();
  source->dispatchEvent(ping);
  EXPECT_EQ(calls, 212);

  // The subscription still exists here, so it must notice that its dispatcher is gone.
  source.reset();  // the dispatcher first: letting go afterwards does nothing
  EXPECT_FALSE(taker.active());
  taker.cancel();
}

TEST(Events, AListenerThatLetsGoOfItselfDuringItsEvent) {
  Sprite source;
  int calls = 0;
  // Has to exist before listen is called, because the listener reaches it by reference to cancel
  // itself.
  Subscription self;
  self = source.listen("ping", [&](Event&) {
    ++calls;
    self.cancel();
  });
  Event ping("ping");
  source.dispatchEvent(ping);
  source.dispatchEvent(ping);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace rt
