#include "runtime/device/places.hpp"

#include <cstdlib>

namespace rt {

const char* placeName(Place p) {
  switch (p) {
    case Place::App:
      return "app";
    case Place::Documents:
      return "documents";
    case Place::User:
      return "home";
  }
  return "?";
}

bool isPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) return false;
  }
  return true;
}

bool isSafeRelativePath(std::string_view path) {
  if (path.empty()) return false;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    const std::string_view part = path.substr(
        start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (!isPlainName(part)) return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

Places::Places(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

std::filesystem::path Places::root(Place p) const { return dataDir_ / placeName(p); }

void Places::setWritable(Place p, bool writable) { writable_[static_cast<int>(p)] = writable; }

bool Places::writable(Place p) const { return writable_[static_cast<int>(p)]; }

std::optional<std::filesystem::path> Places::resolve(Place p, std::string_view relative) const {
  if (!isSafeRelativePath(relative)) return std::nullopt;
  return root(p) / std::filesystem::path(std::string(relative));
}

std::filesystem::path Places::defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
    return std::filesystem::path(xdg) / "sugarfrost";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "sugarfrost";
  return std::filesystem::current_path() / "sugarfrost-data";
}

}  // namespace rt
