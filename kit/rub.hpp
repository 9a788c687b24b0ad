#pragma once
// Rubbing a carried tool over an area: every pointer move while the tool's box overlaps the
// area's counts, and every `movesPerStep`-th runs `step`, which answers whether the rub is
// done; when it is, the rub lets go of the pointer.
#include <functional>

#include "runtime/core/display_object.hpp"
#include "runtime/core/events.hpp"

namespace sf::kit {

class Level;

class Rub {
 public:
  explicit Rub(Level& level) : level_(level) {}

  void start(const rt::DisplayObjectPtr& tool, std::function<rt::DisplayObjectPtr()> area,
             int movesPerStep, std::function<bool()> step);
  void stop() { moves_.clear(); }
  bool rubbing() const { return !moves_.empty(); }
  // Counted moves since the level began.
  int counted() const { return counted_; }

 private:
  void move();

  Level& level_;
  rt::DisplayObjectPtr tool_;
  std::function<rt::DisplayObjectPtr()> area_;
  std::function<bool()> step_;
  int perStep_ = 1, sinceStep_ = 0, counted_ = 0;
  rt::ListenerScope moves_;
};

}  // namespace sf::kit
