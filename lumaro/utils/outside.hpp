#pragma once
// The one place where the publisher service sends the player out of the game (a store page).
// The address comes from the service, so it is checked against the device's allow-list first.
#include <functional>
#include <string>

namespace sf::lumaro {

// Whether the address may be opened at all (checked before anything is dispatched).
bool outsideAllowed(const std::string& url);
// Opens it through the game's one door to outside pages (behind the parental gate, when there
// is one) and then tells `then` whether it opened; refused addresses are logged and answered
// false at once. A cancelled gate answers nothing.
void openOutside(const std::string& url, std::function<void(bool opened)> then = {});

}  // namespace sf::lumaro
