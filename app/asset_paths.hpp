#pragma once
#include <filesystem>
#include <optional>

namespace sf::app {

// The assets folder for an executable at `exe`: the first "assets" folder holding a
// "sounds" folder, in the executable's folder or up to four levels above it (the build
// folders sit two levels below the source tree), or in "share/games/sugarfrost" there (the
// installed game: /usr/games/sugarfrost and /usr/share/games/sugarfrost/assets).
std::optional<std::filesystem::path> findAssets(const std::filesystem::path& exe);

// The configuration that goes with an assets folder: "config/sugarfrost.json" beside it
// (the repository's, or the installed game's), if there is one.
std::optional<std::filesystem::path> findConfig(const std::filesystem::path& assets);

// This process's executable.
std::filesystem::path executablePath(const char* argv0);

}  // namespace sf::app
