#pragma once
// The client of the publisher's cross-promotion and statistics service: static members only.
//
// init() keeps a device id, authorises the game (at most one request per 6 s, the next one at a
// network change), holds the banner sets and the more-games list, and reports impressions and
// clicks. The user's actions come out as three plain events on DISPACHER(). Every request
// carries percent-encoded values and its own limits; answers are read as service_answers.hpp
// says. shutdown() ends the client (requests cancelled, listeners removed) for the end of a run.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lumaro/more_games_app.hpp"
#include "lumaro/utils/service_answers.hpp"
#include "runtime/core/container.hpp"
#include "runtime/core/events.hpp"

namespace rt::art {
class Library;
}

namespace sf::lumaro {

struct LumaroState;
class Frame1;

class Lumaro {
 public:
  static constexpr const char* MOREAPPS_CLICKED = "moreAppsClicked";
  static constexpr const char* MOREAPPS_DISMISSED = "moreAppsDismissed";
  static constexpr const char* BANNER_CLICKED = "bannerClicked";
  static constexpr const char* HORIZONTAL = "horizontal";
  static constexpr const char* VERTICAL = "vertical";

  static rt::EventDispatcher& DISPACHER();

  static void init(const std::string& key, int bannerVersionA = 2, int bannerAlignA = 0);
  // True when the more-games screen opened.
  static bool showMoreGamesApp(rt::DisplayObjectContainer& mc);
  // Places the cross-promotion banner in `host` (100 ms later, if a set is waiting).
  static void show(const std::string& type, double x, double y, double width, double height,
                   rt::DisplayObjectContainer& host, double containerX, double containerY,
                   double containerWidth, double containerHeight, double thumbSize = 0);
  // Removes the banner and closes the more-games screen; returns false.
  static bool hide();
  static void iconLoadedUpdBanner(Frame1& thumb);

  // The art of the banner (McLumaroBanner); set before the first placement.
  static void setArt(const rt::art::Library& library);
  // The more-games screen's maker; set before init.
  static void setMoreGamesAppMaker(MoreGamesAppMaker maker);
  // Ends the client; the next call starts a fresh one.
  static void shutdown();

  // The client's state, for the banner and for tests (created on first use).
  static LumaroState& S();
};

}  // namespace sf::lumaro
