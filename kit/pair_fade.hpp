#pragma once
// The used-pair fade: `stop_mc` shown, both sprites' alpha tweened to 0 together; the
// completion of the second one's tween runs `done`. The usual ending (blocker hidden, both
// hidden, the panel back) is the level's: see MixingLevel::pairFadeEnding.
#include <functional>

#include "runtime/core/display_object.hpp"

namespace sf::kit {

class Level;

class PairFade {
 public:
  static constexpr double kFade = 1.0;

  explicit PairFade(Level& level) : level_(level) {}

  void run(const rt::DisplayObjectPtr& a, const rt::DisplayObjectPtr& b, std::function<void()> done,
           double secondsA = kFade, double secondsB = kFade);

 private:
  Level& level_;
};

}  // namespace sf::kit
