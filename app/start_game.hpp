#pragma once
// The one seam between the program and the game: builds the game's first screen on the
// stage.
#include <memory>

#include <filesystem>
#include <string>

namespace rt {
class Runtime;
class SoundLibrary;
class DeviceServices;
}  // namespace rt

namespace sf::app {

struct Services;
struct Options;

Services makeServices(const Options& options, const std::filesystem::path& assets,
                      rt::SoundLibrary& sounds, rt::DeviceServices& device, bool headless);

// Returns what the game needs kept alive for the run; the caller releases it before the
// services and the runtime go. When the game cannot start (its art does not load, say) the
// reason is printed and the result is null.
std::shared_ptr<void> startGame(rt::Runtime& runtime, Services& services);

// What the game shows now, for reports: the main timeline's label and, on a game page, the
// level number ("gamepage1 level 3").
std::string currentScreen(rt::Runtime& runtime);

}  // namespace sf::app
