#pragma once
#include <filesystem>
#include <optional>

namespace sf::app {

// The assets folder for an executable at `exe`: the first "assets" folder holding a
// "sounds" folder, in the executable's folder or up to four levels above it (the build
// folders sit two levels below the source tree).
std::optional<std::filesystem::path> findAssets(const std::filesystem::path& exe);

// This process's executable.
std::filesystem::path executablePath(const char* argv0);

}  // namespace sf::app
