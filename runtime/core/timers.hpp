#pragma once
// Delays, intervals, repeat-count timers and per-frame callbacks, all on runtime time.
//
// Timers due in one tick fire in due-time order (ties: in the order they were made). A timer
// made while timers fire waits for the next tick, even with a delay of 0. An interval that fell
// behind (slow frames) fires once and is re-armed on its period grid after the current time.
#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

#include "runtime/core/events.hpp"

namespace rt {

using TimerId = std::uint64_t;

class Scheduler {
 public:
  explicit Scheduler(std::function<double()> nowMs) : now_(std::move(nowMs)) {}

  TimerId delay(double ms, std::function<void()> fn);
  TimerId interval(double ms, std::function<void()> fn);
  // Clearing an unknown or fired id does nothing.
  void clear(TimerId id);
  bool active(TimerId id) const { return byId_.count(id) != 0; }
  std::size_t size() const { return byId_.size(); }

  // Fires everything due at `nowMs`.
  void fireDue(double nowMs);

 private:
  struct Item {
    double dueMs;
    double periodMs;  // 0: one-shot
    std::function<void()> fn;
  };
  using Order = std::pair<double, std::uint64_t>;  // due, sequence
  TimerId add(double ms, double period, std::function<void()> fn);

  std::function<double()> now_;
  std::uint64_t nextId_ = 1;
  std::uint64_t nextSeq_ = 1;
  std::map<Order, TimerId> queue_;
  struct Slot {
    Item item;
    Order order;
  };
  std::unordered_map<TimerId, Slot> byId_;
};

class TimerEvent : public Event {
 public:
  using Event::Event;
  static constexpr const char* TIMER = "timer";
  static constexpr const char* TIMER_COMPLETE = "timerComplete";
};

// A timer with a delay and a repeat count (0: no limit). Dispatches TIMER on every tick and
// TIMER_COMPLETE after the last.
class Timer : public EventDispatcher {
 public:
  explicit Timer(double delayMs, int repeatCount = 0);
  ~Timer() override;

  double delay;
  int repeatCount;

  void start();
  void stop();
  // Stops and sets the count back to 0.
  void reset();
  bool running() const { return id_ != 0; }
  int currentCount() const { return count_; }

 private:
  void fire();
  TimerId id_ = 0;
  int count_ = 0;
};

// Callbacks run once per display frame, in the order added; re-adding a key adds nothing.
class FrameCallbacks {
 public:
  template <class T>
  void add(T* obj, void (T::*fn)()) {
    add(ListenerKey::of(obj, fn), [obj, fn] { (obj->*fn)(); });
  }
  template <class T>
  void remove(T* obj, void (T::*fn)()) {
    remove(ListenerKey::of(obj, fn));
  }
  template <class T>
  bool has(T* obj, void (T::*fn)()) const {
    return has(ListenerKey::of(obj, fn));
  }
  ListenerKey add(std::function<void()> fn);
  void add(const ListenerKey& key, std::function<void()> fn);
  // A callback owned by the returned subscription.
  [[nodiscard]] Subscription every(std::function<void()> fn);
  void remove(const ListenerKey& key);
  bool has(const ListenerKey& key) const;
  std::size_t size() const { return entries_.size(); }

  void runAll();

 private:
  struct Entry {
    ListenerKey key;
    std::function<void()> fn;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace rt
