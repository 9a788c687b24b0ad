#include "app/autoplay/handlers.hpp"

#include "shell/Mainclass.hpp"

namespace sf::app::bot {

Handlers allHandlers() {
  Handlers h;
  addStandin(h);
  addBlocker(h);
  addHand(h);
  addTilt(h);
  addShake(h);
  addHold(h);
  addRub(h);
  return h;
}

bool Handlers::act(Scene& s) const {
  auto overlay = s.main.dis_screen();
  if (overlay && shown(overlay.get())) {
    int frame = overlay->currentFrame();
    s.play.pictureOnce(s.name + "-hint" + std::to_string(frame));
    auto it = overlay_.find(frame);
    return it != overlay_.end() && it->second(s);
  }
  for (auto& h : scene_)
    if (h(s)) return true;
  return false;
}

bool shown(const rt::DisplayObject* o) {
  for (; o; o = o->parent())
    if (!o->visible || o->alpha <= 0) return false;
  return true;
}

rt::Point middle(const rt::DisplayObject& o) {
  rt::Rect b = o.getBounds(nullptr);
  return {b.x + b.width / 2, b.y + b.height / 2};
}

}  // namespace sf::app::bot
