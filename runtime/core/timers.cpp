/*
 * Runs callbacks at due times or once per frame. The scheduler keeps a queue ordered by due time
 * and sequence number, plus a map from id to slot; each slot repeats its queue key so that both
 * entries can be found and changed together. A Timer is an interval on the current runtime's
 * scheduler that counts its ticks, while frame callbacks live in a separate list.
 */
#include "runtime/core/timers.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/core/runtime.hpp"

namespace rt {

TimerId Scheduler::add(double ms, double period, std::function<void()> fn) {
  TimerId id = nextId_++;
  Order order{now_() + std::max(0.0, ms), nextSeq_++};
  queue_.emplace(order, id);
  byId_.emplace(id, Slot{Item{order.first, period, std::move(fn)}, order});
  return id;
}

TimerId Scheduler::delay(double ms, std::function<void()> fn) { return add(ms, 0, std::move(fn)); }

TimerId Scheduler::interval(double ms, std::function<void()> fn) {
  // A zero period would fire every tick; keep it at least one millisecond.
  double period = std::max(1.0, ms);
  return add(period, period, std::move(fn));
}

void Scheduler::clear(TimerId id) {
  auto it = byId_.find(id);
  if (it == byId_.end()) return;
  queue_.erase(it->second.order);
  byId_.erase(it);
}

void Scheduler::fireDue(double nowMs) {
  const std::uint64_t passStart = nextSeq_;
  while (!queue_.empty()) {
    // Items made during this pass are due at `nowMs` at the earliest and sort after every
    // older item due by then, so the first item tells whether anything is left to fire.
    auto it = queue_.begin();
    if (it->first.first > nowMs || it->first.second >= passStart) break;
    TimerId id = it->second;
    queue_.erase(it);
    Slot& slot = byId_.at(id);
    std::function<void()> fn;
    if (slot.item.periodMs > 0) {
      double next = slot.item.dueMs + slot.item.periodMs;
      // Skips missed periods in one jump. Due at 100 with period 30 and now 175: next is 130,
      // floor(45 / 30 + 1) = 2 periods are added, giving 190.
      if (next <= nowMs)
        next += std::floor((nowMs - next) / slot.item.periodMs + 1) * slot.item.periodMs;
      slot.item.dueMs = next;
      slot.order = {next, nextSeq_++};
      queue_.emplace(slot.order, id);
      fn = slot.item.fn;  // copy: the callback may clear its own interval
    } else {
      // A one-shot leaves byId_ before it runs, so active(id) is already false inside its
      // callback.
      fn = std::move(slot.item.fn);
      byId_.erase(id);
    }
    fn();
  }
}

Timer::Timer(double delayMs, int repeat) : delay(delayMs), repeatCount(repeat) {}

Timer::~Timer() { stop(); }

void Timer::start() {
  if (running()) return;
  auto* rt = Runtime::current();
  if (!rt) return;
  // The delay is read only here, so a change made while running counts from the next start.
  id_ = rt->timers().interval(delay, [this] { fire(); });
}

void Timer::stop() {
  if (!running()) return;
  if (auto* rt = Runtime::current()) rt->timers().clear(id_);
  id_ = 0;
}

void Timer::reset() {
  stop();
  count_ = 0;
}

void Timer::fire() {
  ++count_;
  bool last = repeatCount > 0 && count_ >= repeatCount;
  // Stopping before the dispatch lets a listener call start() again without losing the new
  // interval. The count stays, so without reset() a restarted timer completes on its next tick.
  if (last) stop();
  TimerEvent tick(TimerEvent::TIMER);
  dispatchEvent(tick);
  if (last) {
    TimerEvent done(TimerEvent::TIMER_COMPLETE);
    dispatchEvent(done);
  }
}

ListenerKey FrameCallbacks::add(std::function<void()> fn) {
  ListenerKey key = ListenerKey::unique();
  add(key, std::move(fn));
  return key;
}

Subscription FrameCallbacks::every(std::function<void()> fn) {
  ListenerKey key = add(std::move(fn));
  return Subscription(life_, [this, key] { remove(key); });
}

void FrameCallbacks::add(const ListenerKey& key, std::function<void()> fn) {
  if (has(key)) return;
  entries_.push_back(std::make_shared<Entry>(Entry{key, std::move(fn)}));
}

void FrameCallbacks::remove(const ListenerKey& key) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const std::shared_ptr<Entry>& e) { return e->key == key; });
  if (it == entries_.end()) return;
  (*it)->removed = true;
  entries_.erase(it);
}

bool FrameCallbacks::has(const ListenerKey& key) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const std::shared_ptr<Entry>& e) { return e->key == key; });
}

void FrameCallbacks::runAll() {
  // The copied pointers keep entries alive while callbacks change the list. The removed flag skips
  // entries taken out during the pass, and new ones wait for the next call.
  auto snapshot = entries_;
  for (auto& e : snapshot)
    if (!e->removed) e->fn();
}

}  // namespace rt
