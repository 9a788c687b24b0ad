#pragma once
// The banner's side of the client (lumaro_banner.cpp), called by the client's answers.
#include <string>

#include "lumaro/lumaro_state.hpp"

namespace sf::lumaro {

// A set arrived: it becomes the next set and its thumbnails start loading.
void receiveBannerSet(LumaroState& s, BannerSet set);
// The two backgrounds of layout 1, from the authorisation answer.
void makeBackgrounds(LumaroState& s, const std::string& imageH, const std::string& imageV);
// Closes the more-games screen if it is open.
void closeMoreGames(LumaroState& s);

}  // namespace sf::lumaro
