#pragma once
// One promoted game of the more-games screen, and the texts of its cache files. Info and icon
// files are shared with the publisher's other games, so nothing read back is trusted: a key is
// digits "_" digits, ids are whole numbers >= 0, titles are plain text and icon names stay
// plain names; a file that breaks any of this reads as absent.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lumaro/utils/service_answers.hpp"
#include "runtime/gfx/bitmap_data.hpp"

namespace sf::lumaro::moregames {

// Keys kept in the list file: 500 keys of at most 41 bytes and their commas fit its 65535.
inline constexpr std::size_t kMaxListKeys = 500;

struct GameInfo {
  std::shared_ptr<rt::BitmapData> icon_bmp;
  bool icon_loaded = false;
  int icon_load_try = 0;
  int icon_load_timer = 0;
  std::int64_t campaign_id = 0;
  std::int64_t id_game = 0;
  std::string title;
  std::string icon_url;  // the icon's name under the service's image base
  std::string icon_last_update;
  std::string market_url;
  std::int64_t featured = 0;
  std::int64_t priority = 0;

  std::string key() const { return std::to_string(campaign_id) + "_" + std::to_string(id_game); }
  static GameInfo fromService(const MoreAppsGame& g);
};

// Campaign and game id of a key "digits_digits" (each at most 18 digits); nullopt otherwise.
std::optional<std::pair<std::int64_t, std::int64_t>> parseKey(std::string_view key);

// Whether stamp `newer` is newer than `older`, digit by digit from the first (a non-digit, or a
// position beyond `older`, counts as 0).
bool isNewVersion(std::string_view newer, std::string_view older);

// The info file's JSON text (the icon itself not included).
std::string infoText(const GameInfo& g);
// nullopt for anything that is not such a text with sound ids.
std::optional<GameInfo> readInfoText(std::string_view text);

// The list file's text: keys joined by commas, at most kMaxListKeys.
std::string listText(const std::vector<std::string>& keys);
// The keys of a list text: malformed keys and repeats dropped, at most kMaxListKeys.
std::vector<std::string> readListText(std::string_view text);

}  // namespace sf::lumaro::moregames
