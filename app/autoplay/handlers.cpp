/*
 * Gathers the handlers into one list and lets act run them against one look at the screen. While
 * the hint overlay shows, its current frame alone picks the handler; otherwise the scene handlers
 * are tried in the order they were added, and the first to return true ends the turn. The other
 * functions are checks on what shows and where, and they change nothing.
 */
#include "app/autoplay/handlers.hpp"

#include <cstdio>

#include "shell/Mainclass.hpp"

namespace sf::app::bot {

Handlers allHandlers() {
  Handlers h;
  // Order matters for the scene handlers: the blocker comes first so that nothing is pressed while
  // it shows, and the carry comes before the hand, which would otherwise press where a carried
  // thing has only to be let go.
  addBlocker(h);
  addCarry(h);
  addHand(h);
  addTilt(h);
  addShake(h);
  addHold(h);
  addRub(h);
  addSpread(h);
  addServing(h);
  return h;
}

bool Handlers::act(Scene& s) const {
  auto overlay = s.main.dis_screen();
  if (overlay && shown(overlay.get())) {
    int frame = overlay->currentFrame();
    s.play.pictureOnce(s.name + "-hint" + std::to_string(frame));
    auto it = overlay_.find(frame);
    // A frame without a handler gives false; the scene handlers are not tried under an overlay.
    return it != overlay_.end() && it->second(s);
  }
  for (auto& h : scene_)
    if (h(s)) return true;
  return false;
}

namespace {
std::string describe(const rt::Rect& b) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.0f, %.0f, %.0f x %.0f)", b.x, b.y, b.width, b.height);
  return text;
}
}  // namespace

std::string unfair(Scene& s) {
  auto overlaps = [&](const rt::DisplayObject& o) -> std::string {
    rt::Rect b = o.getBounds(nullptr);
    for (const char* button : {"sound_mc", "mute_mc", "more_btn"}) {
      auto btn = s.main.getChildByName(button);
      if (btn && shown(btn.get()) && b.intersects(btn->getBounds(nullptr))) return button;
    }
    return "";
  };
  auto overlay = s.main.dis_screen();
  if (overlay && shown(overlay.get())) {
    if (auto under = overlaps(*overlay); !under.empty())
      return "the hint overlay (frame " + std::to_string(overlay->currentFrame()) + ") " +
             describe(overlay->getBounds(nullptr)) + " is under " + under;
  }
  auto hand = s.level.getChildByName("hand_mc");
  if (hand && shown(hand.get())) {
    rt::Rect b = hand->getBounds(nullptr);
    if (auto under = overlaps(*hand); !under.empty()) return "the hand is under " + under;
    if (b.x < 0 || b.y < 0 || b.x + b.width > 1280 || b.y + b.height > 768)
      return "the hand is cut by the stage edge " + describe(b);
  }
  return "";
}

bool shown(const rt::DisplayObject* o) {
  // Null counts as shown, so callers test the pointer first.
  for (; o; o = o->parent())
    if (!o->visible || o->alpha <= 0) return false;
  return true;
}

rt::Point middle(const rt::DisplayObject& o) {
  rt::Rect b = o.getBounds(nullptr);
  return {b.x + b.width / 2, b.y + b.height / 2};
}

}  // namespace sf::app::bot
