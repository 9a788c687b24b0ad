// The rub: the carried tool goes back and forth where the fingertip rests.
#include "app/autoplay/handlers.hpp"
#include "kit/hand_hint.hpp"
#include "kit/level.hpp"

namespace sf::app::bot {

void addRub(Handlers& h) {
  h.onOverlay(6, [](Scene& s) {
    auto* level = dynamic_cast<kit::Level*>(&s.level);
    auto tip = level ? level->hand().fingertip() : std::nullopt;
    if (!tip || !level->hand().shown()) {
      s.play.wait(0.2);
      return true;
    }
    for (int i = 0; i < 20; ++i) s.play.moveTo({tip->x + (i % 2 ? -30 : 30), tip->y});
    return true;
  });
}

}  // namespace sf::app::bot
