#pragma once
// How a stand-in opens an outside page: the game hands in its one door to the outside.
#include <functional>
#include <string>

namespace sf::platform {

// True when the page was opened.
using OpenUrl = std::function<bool(const std::string& url)>;

}  // namespace sf::platform
