// Hold to mix: a finger anywhere on the screen until the hold picture goes.
#include "app/autoplay/handlers.hpp"
#include "shell/Mainclass.hpp"

namespace sf::app::bot {

void addHold(Handlers& h) {
  h.onOverlay(3, [](Scene& s) {
    rt::Point spot{24, 744};  // a corner where nothing takes presses
    s.play.press(spot);
    s.play.waitFor(
        [&] {
          auto o = s.main.dis_screen();
          return !o || !o->visible;
        },
        8);
    s.play.release(spot);
    s.play.wait(0.3);
    return true;
  });
}

}  // namespace sf::app::bot
