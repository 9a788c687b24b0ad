#pragma once
// The service's JSON answers as the client reads them. The answers come from the network, so
// they are taken with care: a game whose ids are not whole numbers is skipped, `total` is
// clamped to the games kept, names are cut and stripped of control characters, icon names that
// could reach another folder or host are refused, and lists are capped. Each departure from
// the expected form is written to the debug log.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/device/json.hpp"

namespace sf::lumaro {

inline constexpr std::size_t kMaxAnswerBytes = 256u * 1024u;
inline constexpr std::size_t kMaxGames = 100;
inline constexpr std::size_t kMaxNameChars = 64;
inline constexpr std::size_t kMaxTextBytes = 2048;  // addresses and icon names

struct BannerGame {
  std::int64_t gameId = 0;
  std::int64_t campaignId = 0;
  std::string icon;  // empty when the answer's name was refused
  std::string marketUrl;
  std::string name;
  // The report key: campaign id + "_" + game id.
  std::string pair() const { return std::to_string(campaignId) + "_" + std::to_string(gameId); }
};

struct BannerSet {
  int total = 0;  // 0 <= total <= games.size()
  std::vector<BannerGame> games;
};

struct MoreAppsGame {
  std::int64_t campaignId = 0;
  std::int64_t idGame = 0;
  std::string title;
  std::string iconUrl;
  std::int64_t iconLastUpdate = 0;
  std::string marketUrl;
  std::int64_t priority = 0;
  bool featured = false;
  std::string pair() const { return std::to_string(campaignId) + "_" + std::to_string(idGame); }
};

struct MoreAppsList {
  int total = 0;
  std::vector<MoreAppsGame> games;
  rt::json raw;  // the answer as received, for the more-games cache
};

struct AuthAnswer {
  bool success = false;
  std::int64_t masterId = 0;
  std::string imageH, imageV;
  std::optional<BannerSet> banners;
  std::optional<MoreAppsList> moreapps;
  std::optional<int> bannerVersion;  // present and not 0
  std::optional<int> bannerAlign;    // present and not 0
  rt::json raw;
};

// nullopt: not JSON, or (lists) no `games` array.
std::optional<rt::json> parseAnswer(std::string_view text);
std::optional<BannerSet> readBannerSet(const rt::json& answer);
std::optional<MoreAppsList> readMoreApps(const rt::json& answer);
std::optional<AuthAnswer> readAuth(const rt::json& answer);

// An icon or background file name: refused (nullopt) when it has "/", "\", ".." or "://",
// is empty or is too long.
std::optional<std::string> safeImageName(std::string_view name);
// A name for the screen: control characters dropped, at most kMaxNameChars characters.
std::string cutName(std::string_view name);
// The pairs of a list joined by commas.
std::string joinPairs(const std::vector<MoreAppsGame>& games);

}  // namespace sf::lumaro
