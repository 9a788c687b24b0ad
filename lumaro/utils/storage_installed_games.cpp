/*
 * Keeps one list of game keys in step across up to three files and a local store. Construction
 * probes the documents place, merges what each place holds into list_, then adds the running
 * game's key. Only a key that was missing leads to a write, either at once or through saveAdded().
 * Reading and writing cover the same places, so a key found in one of them reaches the others with
 * the next save.
 */
#include "lumaro/utils/storage_installed_games.hpp"

#include <algorithm>

#include "runtime/core/log.hpp"
#include "runtime/device/files.hpp"
#include "runtime/device/store.hpp"

namespace sf::lumaro {

namespace {

constexpr const char* kTag = "[Lumaro] ";

bool plausibleKey(std::string_view piece) {
  if (piece.size() < 3 || piece.size() > StorageInstalledGames::kMaxKeyLength) return false;
  // Bytes above 127 fail whether char is signed or not: as negatives they lie below the space, as
  // positives above '~'.
  return std::all_of(piece.begin(), piece.end(), [](char c) { return c > ' ' && c <= '~'; });
}

}  // namespace

StorageInstalledGames::StorageInstalledGames(std::string gameKey, rt::Files& files,
                                             rt::StoreRegistry& stores, Save when)
    : files_(files), stores_(stores), saveLater_(when == Save::Later) {
  // Must come before load() and add(), because reading and saving both skip the shared places
  // while writable_ is false.
  writable_ = static_cast<bool>(
      files_.probeWrite(rt::Place::Documents, std::string(FOLDER) + "/support.tss"));
  load();
  add(gameKey);
}

void StorageInstalledGames::saveAdded() {
  if (unsaved_) save();
}

std::string StorageInstalledGames::istalledGames() const {
  std::string out;
  for (const std::string& k : list_) {
    if (!out.empty()) out.push_back(',');
    out += k;
  }
  return out;
}

void StorageInstalledGames::merge(std::vector<std::string>& list, std::string_view text) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  // The <= lets an empty text, or the end after a trailing comma, yield one empty piece, which
  // plausibleKey() then drops.
  while (start <= text.size()) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) comma = text.size();
    pieces.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  // Going backwards reverses the order: "aaa,bbb,ccc" fills an empty list as ccc, bbb, aaa. Since
  // add() appends, the newest key of a text is read first and has first claim on the room left
  // under kMaxKeys.
  for (auto it = pieces.rbegin(); it != pieces.rend() && list.size() < kMaxKeys; ++it) {
    if (!plausibleKey(*it)) continue;
    if (std::find(list.begin(), list.end(), *it) == list.end()) list.emplace_back(*it);
  }
}

void StorageInstalledGames::load() {
  list_.clear();
  const rt::Place places[] = {rt::Place::App, rt::Place::Documents, rt::Place::User};
  for (rt::Place p : places) {
    if (p != rt::Place::App && !writable_) continue;
    if (auto text = files_.readLengthPrefixed(p, FILE_PATH)) merge(list_, *text);
  }
  if (auto text = stores_.open(STORE_NAME)->getString(STORE_KEY)) merge(list_, *text);
}

void StorageInstalledGames::add(const std::string& key) {
  if (std::find(list_.begin(), list_.end(), key) != list_.end()) return;
  list_.push_back(key);
  if (saveLater_)
    unsaved_ = true;
  else
    save();
}

void StorageInstalledGames::save() {
  unsaved_ = false;
  const std::string text = istalledGames();
  const rt::Place places[] = {rt::Place::App, rt::Place::Documents, rt::Place::User};
  for (rt::Place p : places) {
    if (p != rt::Place::App && !writable_) continue;
    // A place that fails is logged and the loop goes on to the next one.
    if (!files_.writeLengthPrefixed(p, FILE_PATH, text))
      rt::log::write(kTag, std::string("installed games not written to ") + rt::placeName(p));
  }
  auto store = stores_.open(STORE_NAME);
  store->set(STORE_KEY, text);
  if (!store->flush()) rt::log::write(kTag, "installed games not written to the local store");
}

}  // namespace sf::lumaro
