#pragma once
// A countdown on a repeating interval: every `tickMs` the value drops by one and `tick` runs
// with it; on the tick that reaches 0 the interval is cleared and `done` runs after that
// tick. It stops when the level goes.
#include <functional>

#include "runtime/core/timers.hpp"

namespace sf::kit {

class Level;

class Countdown {
 public:
  explicit Countdown(Level& level) : level_(level) {}
  ~Countdown();
  Countdown(const Countdown&) = delete;
  Countdown& operator=(const Countdown&) = delete;

  // A second start while running does nothing.
  void start(int from, double tickMs, std::function<void(int)> tick, std::function<void()> done);
  void stop();
  bool running() const { return id_ != 0; }
  int value() const { return value_; }

 private:
  void fire();

  Level& level_;
  rt::TimerId id_ = 0;
  int value_ = 0;
  std::function<void(int)> tick_;
  std::function<void()> done_;
};

}  // namespace sf::kit
