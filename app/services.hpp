#pragma once
// What the program hands the game at start-up. Window mode and headless runs fill it the
// same way except for the devices behind it.
#include <filesystem>
#include <optional>
#include <string>

namespace rt {
class SoundLibrary;
class DeviceServices;
}  // namespace rt

namespace sf::app {

struct Services {
  std::filesystem::path assets;  // the assets folder: art/, lang/, sounds/
  rt::SoundLibrary& sounds;
  rt::DeviceServices& device;
  bool headless;
  bool motion;
  std::optional<std::string> language;  // --lang
  bool resetLanguage;  // accelerometer input, unless the command line or the configuration turns it
                       // off
};

}  // namespace sf::app
