#pragma once
// What the program hands the game at start-up. Window mode and headless runs fill it the
// same way except for the devices behind it.
#include <filesystem>

namespace rt {
class SoundLibrary;
class DeviceServices;
}

namespace sugarfrost {

struct Services {
  std::filesystem::path assets;  // the assets folder: art/, lang/, sounds/
  rt::SoundLibrary& sounds;
  rt::DeviceServices& device;
  bool headless;
  bool motion;  // accelerometer input, unless the command line or the configuration turns it off
};

}  // namespace sugarfrost
