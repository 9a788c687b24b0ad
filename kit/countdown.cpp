/*
 * Runs one countdown at a time on the current runtime's timers, with a nonzero timer id marking it
 * as running.
 */
#include "kit/countdown.hpp"

#include "kit/level.hpp"
#include "runtime/core/runtime.hpp"

namespace sf::kit {

Countdown::~Countdown() { stop(); }

void Countdown::start(int from, double tickMs, std::function<void(int)> tick,
                      std::function<void()> done) {
  if (running()) return;
  value_ = from;
  tick_ = std::move(tick);
  done_ = std::move(done);
  id_ = rt::Runtime::current()->timers().interval(tickMs, [this] { fire(); });
}

void Countdown::stop() {
  if (id_ == 0) return;
  if (auto* r = rt::Runtime::current()) r->timers().clear(id_);
  id_ = 0;
}

void Countdown::fire() {
  --value_;
  if (tick_) tick_(value_);
  if (value_ > 0) return;
  // The id is zeroed before `done` is moved out and run, so `done` can start this countdown again.
  stop();
  if (auto done = std::move(done_)) done();
}

}  // namespace sf::kit
