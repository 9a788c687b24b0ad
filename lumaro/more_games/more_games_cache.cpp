/*
 * Keeps the key list, the info texts and the icon bytes of the more-games screen on disk. The
 * constructor settles the place and the list path once, and the later calls use them unchanged.
 * Info and icon paths go through folderOf, so a malformed key ends in an empty result or a skipped
 * write.
 */
#include "lumaro/more_games/more_games_cache.hpp"

#include "runtime/core/log.hpp"

namespace sf::lumaro::moregames {

namespace {
constexpr const char* kTag = "[MoreGames] ";
const std::string kDir = MoreGamesCache::DIRECTORY;
}  // namespace

MoreGamesCache::MoreGamesCache(rt::Files& files, std::string gameKey) : files_(files) {
  // The test file is only tried when the documents place reports itself writable; if either step
  // fails, everything goes to the application storage.
  externalWrite_ = files_.writable(rt::Place::Documents) &&
                   files_.probeWrite(rt::Place::Documents, kDir + "/support.tss");
  place_ = externalWrite_ ? rt::Place::Documents : rt::Place::App;
  const std::string name = "list_" + gameKey + ".jsn";
  // An empty game key is ruled out separately, since "list_.jsn" would not show that the key is
  // missing. With listPath_ left empty, readList returns nothing and writeList does nothing.
  if (rt::isPlainName(name) && !gameKey.empty()) listPath_ = kDir + "/" + name;
}

// The path is built from the parsed numbers, not from the key's text: "12_345" gives
// lumaromoreApps/12/345. "007_5" therefore shares a folder with "7_5", but readInfo refuses it
// because the record's own key is "7_5".
std::optional<std::string> MoreGamesCache::folderOf(const std::string& key) const {
  auto ids = parseKey(key);
  if (!ids) {
    rt::log::write(kTag, "a key that is not two ids refused");
    return std::nullopt;
  }
  return kDir + "/" + std::to_string(ids->first) + "/" + std::to_string(ids->second);
}

std::vector<std::string> MoreGamesCache::readList() const {
  if (listPath_.empty()) return {};
  auto text = files_.readLengthPrefixed(place_, listPath_);
  return text ? readListText(*text) : std::vector<std::string>{};
}

void MoreGamesCache::writeList(const std::vector<std::string>& keys) {
  if (listPath_.empty()) return;
  files_.writeLengthPrefixed(place_, listPath_, listText(keys));
}

std::optional<GameInfo> MoreGamesCache::readInfo(const std::string& key) const {
  auto folder = folderOf(key);
  if (!folder) return std::nullopt;
  auto text = files_.readLengthPrefixed(place_, *folder + "/info.jsn");
  if (!text || text->empty()) return std::nullopt;
  auto info = readInfoText(*text);
  // An info file under another game's folder is not this game's.
  if (!info || info->key() != key) {
    rt::log::write(kTag, "info file of " + key + " unreadable: skipped");
    return std::nullopt;
  }
  return info;
}

void MoreGamesCache::writeInfo(const GameInfo& info) {
  auto folder = folderOf(info.key());
  if (!folder) return;
  files_.writeLengthPrefixed(place_, *folder + "/info.jsn", infoText(info));
}

std::string MoreGamesCache::readIcon(const std::string& key) const {
  auto folder = folderOf(key);
  if (!folder) return {};
  rt::FileBytes bytes = files_.read(place_, *folder + "/ico.ibm");
  if (!bytes.ok()) return {};
  return std::string(bytes.bytes.begin(), bytes.bytes.end());
}

void MoreGamesCache::writeIcon(const std::string& key, const std::string& png) {
  auto folder = folderOf(key);
  if (!folder) return;
  files_.write(place_, *folder + "/ico.ibm",
               {reinterpret_cast<const std::uint8_t*>(png.data()), png.size()});
}

}  // namespace sf::lumaro::moregames
