#pragma once
// The window module (sugarfrost-window.so): the desktop front end and everything that links
// SDL, loaded only when the game opens a window. The module calls into the executable for the
// game itself (the executable exports its symbols); the executable reaches the module by one
// C function, which checks that both were built for the same interface.
#include <filesystem>

#include "app/options.hpp"

namespace sf::app {

inline constexpr const char* kWindowModuleFile = "sugarfrost-window.so";
inline constexpr const char* kWindowEntry = "sugarfrost_run_window";
// Changes whenever Options or the entry's arguments change.
inline constexpr int kWindowInterface = 1;
// The module's answer when it was built for another interface.
inline constexpr int kWindowInterfaceMismatch = -1;

extern "C" {
using WindowEntry = int (*)(int interface, const Options* options, const char* assets);
}

// Loads the window module and runs the game in a window. Returns the exit code; a module that
// is missing or does not load is reported on stderr with exit code 1, as a
// window that cannot open for want of a display is.
int openWindow(const Options& options, const std::filesystem::path& assets);

}  // namespace sf::app
