/*
 * Finds the game's files from where its executable lies: that path leads to the assets folder, and
 * the assets folder to the configuration. A folder or file that can't be examined counts as not
 * found instead of throwing.
 */
#include "app/asset_paths.hpp"

namespace sf::app {

std::optional<std::filesystem::path> findAssets(const std::filesystem::path& exe) {
  std::error_code ec;
  std::filesystem::path dir = exe.parent_path();
  for (int up = 0; up <= 4 && !dir.empty(); ++up) {
    // Beside the build (the repository's assets/), or installed (share/games/sugarfrost/).
    for (const auto& candidate : {dir / "assets", dir / "share/games/sugarfrost/assets"})
      if (std::filesystem::is_directory(candidate / "sounds", ec))
        return std::filesystem::weakly_canonical(candidate, ec);
    // The root is its own parent, so the climb ends there.
    if (dir == dir.parent_path()) break;
    dir = dir.parent_path();
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> findConfig(const std::filesystem::path& assets) {
  std::error_code ec;
  auto file = assets.parent_path() / "config" / "sugarfrost.json";
  if (std::filesystem::is_regular_file(file, ec)) return file;
  return std::nullopt;
}

std::filesystem::path executablePath(const char* argv0) {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return self;
  // Without that link, argv0 is resolved against the current folder.
  return std::filesystem::absolute(argv0 ? argv0 : ".", ec);
}

}  // namespace sf::app
