#include "app/asset_paths.hpp"

namespace sf::app {

std::optional<std::filesystem::path> findAssets(const std::filesystem::path& exe) {
  std::error_code ec;
  std::filesystem::path dir = exe.parent_path();
  for (int up = 0; up <= 4 && !dir.empty(); ++up) {
    auto candidate = dir / "assets";
    if (std::filesystem::is_directory(candidate / "sounds", ec))
      return std::filesystem::weakly_canonical(candidate, ec);
    if (dir == dir.parent_path()) break;
    dir = dir.parent_path();
  }
  return std::nullopt;
}

std::filesystem::path executablePath(const char* argv0) {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return self;
  return std::filesystem::absolute(argv0 ? argv0 : ".", ec);
}

}  // namespace sf::app
