#pragma once
// Named local key-value stores that persist across runs.
//
// Each store is one JSON object in <stores dir>/<encoded name>.json. set() and remove() change
// the store in memory and mark it dirty; flush() writes it atomically and durably, the sync and
// rename on a background thread (writeFileAtomicInBackground: a crash before they land keeps
// the old file). Dirty stores are also flushed when the registry goes away (the end of the run),
// which waits for every background write to land, so a value set without a flush survives a
// normal exit but not a crash. clear() empties the store and deletes its file
// at once. A store file that cannot be read or parsed (too large, not a JSON object, or not a
// regular file at all) is logged, renamed to NAME.json.unreadable (replacing an older one, so
// one generation is kept) and the store starts empty. Opening a store also removes the
// temporary files that saves of it left behind when the game was killed mid-write. Values
// nested as deep as the JSON limit are refused by set() (logged).
//
// The registry hands out one shared store object per name, so every user of a name sees the
// same values.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/device/json.hpp"

namespace rt {

class KeyValueStore {
 public:
  KeyValueStore(std::string name, std::filesystem::path file);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  const std::string& name() const { return name_; }
  const std::filesystem::path& file() const { return file_; }
  // Where an unreadable store file is kept aside.
  std::filesystem::path unreadableFile() const;

  std::optional<json> get(std::string_view key) const;
  // The value when it is a string; nullopt when missing or of another type.
  std::optional<std::string> getString(std::string_view key) const;
  bool has(std::string_view key) const;
  std::vector<std::string> keys() const;

  void set(std::string_view key, json value);
  void remove(std::string_view key);
  // Empties the store and deletes its file; returns false (and logs) if the file stays.
  bool clear();

  // Writes the store if it changed since it was last written; false (and logged) on failure,
  // in which case it stays dirty. A failure of the background half is only logged.
  bool flush();
  bool dirty() const { return dirty_; }

 private:
  void load();
  void keepUnreadable(const std::string& why);
  std::string name_;
  std::filesystem::path file_;
  json data_ = json::object();
  bool dirty_ = false;
};

class StoreRegistry {
 public:
  explicit StoreRegistry(std::filesystem::path dir);
  // Flushes every dirty store.
  ~StoreRegistry();
  StoreRegistry(const StoreRegistry&) = delete;
  StoreRegistry& operator=(const StoreRegistry&) = delete;

  std::shared_ptr<KeyValueStore> open(std::string_view name);
  void flushAll();
  const std::filesystem::path& dir() const { return dir_; }

  // The file name for a store name: letters, digits, '_' and '-' as they are, every other byte
  // as %XX, so any name maps to one file inside the folder.
  static std::string fileNameFor(std::string_view name);

 private:
  std::filesystem::path dir_;
  std::map<std::string, std::shared_ptr<KeyValueStore>, std::less<>> stores_;
};

}  // namespace rt
