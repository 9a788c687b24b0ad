#pragma once
// The two ways the program runs.
#include "app/options.hpp"

namespace sf::app {

// Window, real clock, SDL_mixer (or the silent device without audio). Returns the exit code.
// In the window module (window_module.hpp): the executable calls openWindow().
int runWindow(const Options& options, const std::filesystem::path& assets);
// No window, no audio device; game time on the manual clock, then the requested outputs.
int runHeadless(const Options& options, const std::filesystem::path& assets);

}  // namespace sf::app
