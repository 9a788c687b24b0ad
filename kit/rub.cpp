/*
 * Listens to mouse moves on the whole stage from start() until the step callback answers true or
 * stop() is called, asking afresh for the area on each move.
 */
#include "kit/rub.hpp"

#include "kit/level.hpp"
#include "runtime/core/input.hpp"
#include "runtime/core/runtime.hpp"

namespace sf::kit {

void Rub::start(const rt::DisplayObjectPtr& tool, std::function<rt::DisplayObjectPtr()> area,
                int movesPerStep, std::function<bool()> step) {
  tool_ = tool;
  area_ = std::move(area);
  perStep_ = movesPerStep > 0 ? movesPerStep : 1;
  sinceStep_ = 0;
  step_ = std::move(step);
  moves_.clear();
  moves_.on<rt::MouseEvent>(rt::Runtime::current()->stage(), rt::MouseEvent::MOUSE_MOVE,
                            [this](rt::MouseEvent&) { move(); });
}

void Rub::move() {
  auto area = area_ ? area_() : nullptr;
  if (!area || !tool_ || !area->hitTestObject(*tool_)) return;
  ++counted_;
  if (++sinceStep_ < perStep_) return;
  // With perStep_ at 3, counted moves 3, 6 and 9 run the step; a move off the area neither counts
  // nor resets the tally.
  sinceStep_ = 0;
  if (step_ && step_()) stop();
}

}  // namespace sf::kit
