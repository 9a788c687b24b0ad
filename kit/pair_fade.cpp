/*
 * Fades two sprites to alpha 0 on separate tweens behind the level's blocker; only the second
 * tween carries the callback, so a longer first fade is not waited for.
 */
#include "kit/pair_fade.hpp"

#include "kit/level.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/core/tween.hpp"

namespace sf::kit {

void PairFade::run(const rt::DisplayObjectPtr& a, const rt::DisplayObjectPtr& b,
                   std::function<void()> done, double secondsA, double secondsB) {
  level_.showBlocker();
  if (!a || !b) return;
  auto& tweens = rt::Runtime::current()->tweens();
  tweens.to(a, secondsA, {{"alpha", 0}});
  tweens.to(b, secondsB, {{"alpha", 0}},
            {0, rt::Ease::Default, level_.whileAlive(std::move(done))});
}

}  // namespace sf::kit
