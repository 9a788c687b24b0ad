#pragma once
// The more-games cache: the folder "lumaromoreApps" in the documents place when that can be
// written (tested with "support.tss"), else in the application storage. The list file is per
// game key; info and icon files are shared with the publisher's other games. Paths are built
// only from keys that parseKey() accepts.
#include <optional>
#include <string>
#include <vector>

#include "lumaro/more_games/game_info.hpp"
#include "runtime/device/files.hpp"

namespace sf::lumaro::moregames {

class MoreGamesCache {
 public:
  static constexpr const char* DIRECTORY = "lumaromoreApps";

  // `gameKey` names the list file; a key that is not a plain name keeps no list.
  MoreGamesCache(rt::Files& files, std::string gameKey);

  bool externalWrite() const { return externalWrite_; }
  rt::Place place() const { return place_; }

  std::vector<std::string> readList() const;
  void writeList(const std::vector<std::string>& keys);
  std::optional<GameInfo> readInfo(const std::string& key) const;
  void writeInfo(const GameInfo& info);
  // The icon file's bytes; empty when missing, empty or unreadable.
  std::string readIcon(const std::string& key) const;
  void writeIcon(const std::string& key, const std::string& png);

 private:
  std::optional<std::string> folderOf(const std::string& key) const;
  rt::Files& files_;
  std::string listPath_;  // empty: no list for this key
  rt::Place place_ = rt::Place::App;
  bool externalWrite_ = false;
};

}  // namespace sf::lumaro::moregames
