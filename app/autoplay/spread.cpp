// The spreading: the spatula goes over the dessert's top in rows, one move at a time, until
// the hint overlay goes (the meter is full).
#include "app/autoplay/handlers.hpp"
#include "shell/Mainclass.hpp"

namespace sf::app::bot {

void addSpread(Handlers& h) {
  h.onOverlay(5, [](Scene& s) {
    auto bowl = s.level.getChildByName("bowl");
    if (!bowl || !shown(bowl.get())) {
      s.play.wait(0.2);
      return true;
    }
    // The dessert shows over the rim, in the upper third of the bowl's picture.
    rt::Rect b = bowl->getBounds(nullptr);
    auto spreading = [&] {
      auto o = s.main.dis_screen();
      return o && shown(o.get());
    };
    for (double row : {0.08, 0.15, 0.22, 0.29})
      for (int i = 0; i <= 16 && spreading(); ++i) {
        double f = row == 0.15 || row == 0.29 ? 1 - i / 16.0 : i / 16.0;
        s.play.moveTo({b.x + b.width * (0.12 + 0.76 * f), b.y + b.height * row});
      }
    return true;
  });
}

}  // namespace sf::app::bot
