#pragma once
// The game's one door to outside pages (the browser, a store). Every page the game or a
// native stand-in opens goes through here, so that anything that must stand in front of
// leaving the game stands in one place.
#include <string>

namespace sf {

// True when the page was opened; false when the address was refused or nothing could open it.
bool openOutsidePage(const std::string& url);

}  // namespace sf
