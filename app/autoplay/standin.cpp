// A recipe step not built yet: its card finishes when tapped.
#include "app/autoplay/handlers.hpp"
#include "shell/standin_level.hpp"

namespace sf::app::bot {

void addStandin(Handlers& h) {
  h.onScene([](Scene& s) {
    auto* standin = dynamic_cast<sf::StandinLevel*>(&s.level);
    if (!standin) return false;
    if (auto b = standin->getChildByName("finish_btn")) s.play.tap(middle(*b));
    s.play.wait(1.5);
    return true;
  });
}

}  // namespace sf::app::bot
