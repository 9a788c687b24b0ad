#pragma once
// The ad service, the rating prompt and the interstitial network for the shell, over the
// native stand-ins that the configuration's "standIns" switch on.
#include <memory>

#include "shell/services.hpp"

namespace rt {
class Runtime;
class DeviceServices;
}  // namespace rt

namespace sf::app {

// Fills the shell's ad, rating and network factories. The result is the native layer the
// stand-ins draw in; the caller keeps it for the run and lets it go after the game.
std::shared_ptr<void> addAdServices(sf::ShellServices& shell, rt::Runtime& runtime,
                                    rt::DeviceServices& device, bool headless);

}  // namespace sf::app
