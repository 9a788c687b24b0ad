#pragma once
// The command line of the sugarfrost executable.
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include <vector>
#include "runtime/device/command_line.hpp"

namespace sf::app {

struct Options {
  // Window mode (the default) or headless: game time on the manual clock, no window, no audio.
  bool headless = false;
  double seconds = 0;                               // headless: game time to run
  std::optional<std::filesystem::path> screenshot;  // headless: the stage as PNG
  std::optional<std::filesystem::path> dumpTree;    // headless: the display list as JSON
  std::optional<std::filesystem::path> script;      // headless: timed input, one action a line
  std::optional<std::filesystem::path> assets;      // default: found next to the executable
  std::optional<std::filesystem::path> logFile;
  bool fullscreen = false;
  bool motion = true;  // accelerometer input (sensor or virtual)
  bool help = false;
  // Play the game by what the screen shows ("cremolo", "glazo" or "all"), on game time;
  // in the window every picture is shown.
  std::optional<std::string> autoplay;
  std::optional<std::filesystem::path> screenshots;  // autoplay: a picture per finished level
  std::optional<std::string> autoplayMotion;         // autoplay: "pointer" or "sensor"
  std::optional<int> autoplayRounds;  // autoplay: the recipes N times, memory after each
  // --data-dir, --config and --lang, parsed before the rest.
  rt::DeviceArgs device;
  bool resetLanguage = false;        // forget the stored language choice first
  bool exitAfterFirstFrame = false;  // end after the first tick has drawn its picture
  bool frameStats = false;           // print frame times at the end (headless: render every frame)
};

struct OptionsError {
  std::string message;
};

std::variant<Options, OptionsError> parseOptions(const std::vector<std::string>& args);
std::string usage();

}  // namespace sf::app
