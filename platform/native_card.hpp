#pragma once
// The pictures of the simulated native things: full-screen test interstitials with a close
// area and a click area, the rating dialog's modal card, and a test banner. They say plainly
// that they are test stand-ins, drawn in the game's own colours.
#include <cstdint>
#include <string>

#include "runtime/core/container.hpp"

namespace sf::platform {

// Names of the areas a player (or the bot) presses.
inline constexpr const char* CLOSE_AREA = "close_area";
inline constexpr const char* CLICK_AREA = "click_area";
inline constexpr const char* RATE_BUTTON = "rate_btn";
inline constexpr const char* LATER_BUTTON = "later_btn";
inline constexpr const char* NEVER_BUTTON = "never_btn";

struct InterstitialLook {
  std::string badge;       // "TEST AD"
  std::string title;       // big line on the card
  std::string body;        // one or two sentences
  std::string clickLabel;  // the click area's label
  std::uint32_t accent = 0xFF6F91;
};

// A full-stage card; the close area sits at the top right, the click area under the text.
rt::SpritePtr makeInterstitialCard(const InterstitialLook& look);

struct RatingCardTexts {
  std::string title, message, rateNow, later, never;
};
// A dimmed stage with a centred card and its three buttons.
rt::SpritePtr makeRatingCard(const RatingCardTexts& texts);

// A test banner of the given size in stage units.
rt::SpritePtr makeBannerCard(double width, double height);

}  // namespace sf::platform
