// The serving level: a category, an option, done; three bites where the eating hint taps;
// then play again once the end screen has come to rest.
#include "app/autoplay/handlers.hpp"
#include "kit/serving_level.hpp"
#include "runtime/core/runtime.hpp"

namespace sf::app::bot {
namespace {

// In full view and not moving.
bool ready(Scene& s, const rt::DisplayObjectPtr& o) {
  if (!o || !shown(o.get())) return false;
  rt::Rect b = o->getBounds(nullptr);
  if (b.x < 0 || b.y < 0 || b.right() > 1280 || b.bottom() > 768) return false;
  return !s.play.runtime().tweens().isTweening(o.get());
}

bool serve(Scene& s) {
  auto* level = dynamic_cast<kit::ServingLevel*>(&s.level);
  if (!level) return false;
  auto tapOn = [&](const rt::DisplayObjectPtr& o, double then) {
    s.play.tap(middle(*o));
    s.play.wait(then);
    return true;
  };
  if (auto again = level->getChildByName("again_btn"); ready(s, again)) {
    s.play.picture(s.name + "-end");
    return tapOn(again, 1);
  }
  if (auto hint = level->getChildByName("hint_ani"); hint && shown(hint.get())) {
    // Around the spot the hint taps, a little apart each time, so each bite shows.
    static const rt::Point kAround[] = {{-40, 0}, {40, 20}, {0, 60}};
    rt::Point at = hint->localToGlobal({0, 0});
    rt::Point d = kAround[std::size_t(level->cout) % 3];
    s.play.tap({at.x + d.x, at.y + d.y});
    if (level->cout == 2) s.play.picture(s.name + "-bites");
    s.play.wait(0.3);
    return true;
  }
  auto decoration = level->findAs<rt::AnimatedSprite>("plate.s");
  if (decoration && decoration->currentFrame() > 1) {
    auto done = level->getChildByName("done_bt");
    if (ready(s, done)) {
      s.play.picture(s.name + "-decorated");
      return tapOn(done, 0.3);
    }
    s.play.wait(0.2);
    return true;
  }
  auto options = level->getChildByName("panel1");
  if (auto option = level->find("panel1.c2"); ready(s, options) && option)
    return tapOn(option, 0.3);
  // A category once: then its options slide in.
  bool optionsAway = options && options->getBounds(nullptr).x >= 1280;
  if (auto category = level->find("panel.c1");
      optionsAway && ready(s, level->getChildByName("panel")) && category)
    return tapOn(category, 0.3);
  s.play.wait(0.2);
  return true;
}

}  // namespace

void addServing(Handlers& h) { h.onScene(serve); }

}  // namespace sf::app::bot
