#pragma once
// The game's one door to outside pages (the browser, a store). Every page the game or a
// native stand-in opens goes through here, so that anything that must stand in front of
// leaving the game stands in one place.
#include <functional>
#include <string>

namespace sf {

// Asked before a page opens; calls `passed` only when a grown-up got through. Cancelling or
// failing calls nothing: the game carries on as if nobody had pressed.
using OutsideGate = std::function<void(std::function<void()> passed)>;

// Puts a gate in front of every later openOutsidePage(url, then); none lets pages open at once.
void setOutsideGate(OutsideGate gate);
bool outsideGateSet();

// The way out for a press: behind the gate (when one is set), opens the page and then tells
// `then` whether it opened. A cancelled or failed gate never calls `then`, so whatever the
// caller does on leaving (sound, flags, reports) waits for a page that really opens.
void openOutsidePage(const std::string& url, std::function<void(bool opened)> then);

// Opens the page straight away, without the gate: only for what already stands behind it.
// True when the page was opened; false when the address was refused or nothing could open it.
bool openOutsidePage(const std::string& url);

// Whether the last page asked for in this very tick was refused. A promotion reports its click
// right after asking for the page, so the shell can tell a click that took the player nowhere.
bool outsidePageRefusedThisTick();

}  // namespace sf
