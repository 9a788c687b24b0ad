/*
 * Forwards each publisher and banner call to the static Lumaro client; the object itself holds no
 * state.
 */
#include "lumaro/lumaro_publisher.hpp"

#include "lumaro/lumaro.hpp"

namespace sf::lumaro {

LumaroPublisher& LumaroPublisher::instance() {
  static LumaroPublisher p;
  return p;
}

void LumaroPublisher::init(const std::string& gameKey) { Lumaro::init(gameKey); }

rt::EventDispatcher& LumaroPublisher::dispatcher() { return Lumaro::DISPACHER(); }

bool LumaroPublisher::showMoreGamesApp(rt::DisplayObjectContainer& holder) {
  return Lumaro::showMoreGamesApp(holder);
}

// The outer box comes before the holder and the inner box after it; swapped numbers would still
// compile.
void LumaroPublisher::show(const BannerPlacement& p, rt::DisplayObjectContainer& holder) {
  Lumaro::show(p.layout, p.x, p.y, p.width, p.height, holder, p.innerX, p.innerY, p.innerWidth,
               p.innerHeight, p.thumbSize);
}

}  // namespace sf::lumaro
