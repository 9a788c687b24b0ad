#pragma once
// The three file places (application storage, documents, user home) and the stores folder,
// all under one data folder per run, so tests and tools can work in temporary folders.
//
//   <data dir>/app/        application storage
//   <data dir>/documents/  the shared documents place (other applications write here too)
//   <data dir>/home/       the user's home place
//   <data dir>/stores/     named key-value stores
//
// Names that come from outside never leave their place: resolve() refuses absolute paths,
// "." and ".." components, empty components, backslashes and control characters.
#include <filesystem>
#include <optional>
#include <string_view>

namespace rt {

enum class Place { App, Documents, User };

const char* placeName(Place p);

// One file or folder name: no separators, not "." or "..", no control characters.
bool isPlainName(std::string_view name);
// Plain names joined by "/", e.g. "lumaromoreApps/12/34/info.jsn".
bool isSafeRelativePath(std::string_view path);

class Places {
 public:
  explicit Places(std::filesystem::path dataDir);

  const std::filesystem::path& dataDir() const { return dataDir_; }
  std::filesystem::path root(Place p) const;
  std::filesystem::path storesDir() const { return dataDir_ / "stores"; }

  // A place marked read-only refuses every write, as a device whose documents folder cannot
  // be written does. Real permission failures are reported the same way.
  void setWritable(Place p, bool writable);
  bool writable(Place p) const;

  // The full path of a relative path inside a place, or nullopt when it is not safe.
  std::optional<std::filesystem::path> resolve(Place p, std::string_view relative) const;

  // $XDG_DATA_HOME/sugarfrost, else $HOME/.local/share/sugarfrost, else ./sugarfrost-data.
  static std::filesystem::path defaultDataDir();

 private:
  std::filesystem::path dataDir_;
  bool writable_[3] = {true, true, true};
};

}  // namespace rt
