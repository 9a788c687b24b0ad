#pragma once
// The game's one door to outside pages (the browser, a store). Every page the game or a
// native stand-in opens goes through here, so that anything that must stand in front of
// leaving the game stands in one place.
#include <string>

namespace sf {

// True when the page was opened; false when the address was refused or nothing could open it.
bool openOutsidePage(const std::string& url);

// Whether the last page asked for in this very tick was refused. A promotion reports its click
// right after asking for the page, so the shell can tell a click that took the player nowhere.
bool outsidePageRefusedThisTick();

}  // namespace sf
