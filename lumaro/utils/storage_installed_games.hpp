#pragma once
// The publisher's games that have run on this device, as game keys. Every game of the publisher
// adds its own key at start-up and keeps the list in several places, some shared between
// applications (the documents and home places), so each game learns which others are there.
//
// Places (each holds the keys joined by commas): "lumaroinstalledList/installedGames.str" in
// the application, documents and user places (the last two only when the documents place is
// writable), as length-prefixed strings, and the local store "lumaroinstalledList", key "list".
//
// Other applications write the shared files, so what is read is taken with care: only keys of
// printable ASCII without commas, 3 to 64 characters long, and at most kMaxKeys of them.
#include <string>
#include <string_view>
#include <vector>

namespace rt {
class Files;
class StoreRegistry;
}  // namespace rt

namespace sf::lumaro {

class StorageInstalledGames {
 public:
  static constexpr int DIR_APP = 0;
  static constexpr int DIR_DOC = 1;
  static constexpr int DIR_USER = 2;
  static constexpr const char* FOLDER = "lumaroinstalledList";
  static constexpr const char* FILE_PATH = "lumaroinstalledList/installedGames.str";
  static constexpr const char* STORE_NAME = "lumaroinstalledList";
  static constexpr const char* STORE_KEY = "list";
  static constexpr std::size_t kMaxKeys = 100;
  static constexpr std::size_t kMaxKeyLength = 64;

  enum class Save { Now, Later };
  // Tests writability, loads the list from every place and adds the game's key. With
  // Save::Later a newly added key is written only by saveAdded(), so a start can put the
  // writes after its first frame.
  StorageInstalledGames(std::string gameKey, rt::Files& files, rt::StoreRegistry& stores,
                        Save when = Save::Now);

  // Writes the list when a key was added and not yet written.
  void saveAdded();
  bool unsaved() const { return unsaved_; }

  // The keys joined by commas.
  std::string istalledGames() const;
  const std::vector<std::string>& list() const { return list_; }
  bool sharedPlacesUsed() const { return writable_; }

  // Merges one stored text into a list: pieces from the last to the first, each taken when it
  // is a plausible key not yet in the list, until the list holds kMaxKeys keys.
  static void merge(std::vector<std::string>& list, std::string_view text);

 private:
  void load();
  void add(const std::string& key);
  void save();

  rt::Files& files_;
  rt::StoreRegistry& stores_;
  bool writable_ = false;
  bool saveLater_ = false;
  bool unsaved_ = false;
  std::vector<std::string> list_;
};

}  // namespace sf::lumaro
