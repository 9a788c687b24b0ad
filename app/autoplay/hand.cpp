// The hand hint: the bot presses only where the fingertip rests, never beside or below it, so
// a hint that points at the wrong thing gets it stuck. When its press makes the hand point
// somewhere else (a carried ingredient, an egg, the spoon), it follows with the pointer held
// and lets go there.
#include <cmath>

#include "app/autoplay/handlers.hpp"
#include "kit/hand_hint.hpp"
#include "kit/level.hpp"
#include "runtime/core/runtime.hpp"
#include "shell/Mainclass.hpp"

namespace sf::app::bot {
namespace {

constexpr double kMoved = 24;  // the fingertip moved when it went further than this

std::optional<rt::Point> fingertip(rt::DisplayObjectContainer& level) {
  auto* l = dynamic_cast<kit::Level*>(&level);
  auto hand = level.getChildByName("hand_mc");
  if (!l || !hand || !shown(hand.get())) return std::nullopt;
  return l->hand().fingertip();
}

// Whether a press at `p` reaches something of the level that listens for presses.
bool pressable(Scene& s, rt::Point p) {
  for (auto* t = s.play.runtime().input().targetAt(p); t; t = t->parent()) {
    if (t == &s.level || t == static_cast<rt::DisplayObject*>(&s.main)) return false;
    if (t->hasEventListener(rt::MouseEvent::MOUSE_DOWN)) return true;
  }
  return false;
}

bool followHand(Scene& s) {
  auto tip = fingertip(s.level);
  if (!tip) return false;
  if (!pressable(s, *tip)) {
    s.play.wait(0.2);  // nothing to press there yet (an ingredient still flying)
    return true;
  }
  s.play.press(*tip);
  s.play.wait(0.1);
  auto next = fingertip(s.level);
  if (next && std::hypot(next->x - tip->x, next->y - tip->y) > kMoved) {
    s.play.glide(*tip, *next, 8);
    s.play.release(*next);
  } else {
    s.play.release(*tip);
  }
  s.play.wait(0.5);
  return true;
}

bool waitWhileBlocked(Scene& s) {
  auto blocker = s.level.getChildByName("stop_mc");
  if (!blocker || !blocker->visible) return false;
  s.play.wait(0.2);
  return true;
}

}  // namespace

void addBlocker(Handlers& h) { h.onScene(waitWhileBlocked); }
void addHand(Handlers& h) { h.onScene(followHand); }

}  // namespace sf::app::bot
