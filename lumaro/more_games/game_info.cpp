/*
 * Converts promoted games between the service's answer, the record kept in memory and the text of
 * the cache files. Writing takes the record as it is, while the checks sit on the reading side,
 * where both readers rely on parseKey. readInfoText gives up the whole record when an id is bad
 * but falls back to a default for other fields, and readListText drops single bad keys and keeps
 * the rest.
 */
#include "lumaro/more_games/game_info.hpp"

#include <algorithm>
#include <set>

#include "runtime/device/json.hpp"

namespace sf::lumaro::moregames {

namespace {

constexpr std::size_t kMaxIdDigits = 18;  // fits std::int64_t

// The length is checked before the loop, so v cannot overflow: eighteen nines stay below the
// 64-bit limit of about 9.2e18. Leading zeros pass, so "007" gives 7.
std::optional<std::int64_t> digits(std::string_view s) {
  if (s.empty() || s.size() > kMaxIdDigits) return std::nullopt;
  std::int64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

int digitAt(std::string_view s, std::size_t i) {
  if (i >= s.size() || s[i] < '0' || s[i] > '9') return 0;
  return s[i] - '0';
}

std::optional<std::int64_t> wholeAtLeastZero(const rt::json& obj, std::string_view key) {
  auto v = rt::jsonInt(obj, key);
  if (!v || *v < 0) return std::nullopt;
  return v;
}

// A stamp read from a file or an answer: digits only matter, kept short.
std::string stamp(std::string_view s) { return std::string(s.substr(0, 32)); }

}  // namespace

GameInfo GameInfo::fromService(const MoreAppsGame& g) {
  GameInfo info;
  info.campaign_id = g.campaignId;
  info.id_game = g.idGame;
  info.title = g.title;
  info.icon_url = g.iconUrl;
  info.icon_last_update = std::to_string(g.iconLastUpdate);
  info.market_url = g.marketUrl;
  info.featured = g.featured ? 1 : 0;
  info.priority = g.priority;
  return info;
}

// Splits at the first underscore: "12_345" gives 12 and 345, while "1_2_3" fails because "2_3" is
// not all digits, and "_5" fails on its empty first half.
std::optional<std::pair<std::int64_t, std::int64_t>> parseKey(std::string_view key) {
  const auto sep = key.find('_');
  if (sep == std::string_view::npos) return std::nullopt;
  auto campaign = digits(key.substr(0, sep));
  auto game = digits(key.substr(sep + 1));
  if (!campaign || !game) return std::nullopt;
  return std::make_pair(*campaign, *game);
}

// The first differing digit decides, so "21" is newer than "2" (1 against 0) but "20" is not.
// Digits of `older` beyond the length of `newer` are not looked at.
bool isNewVersion(std::string_view newer, std::string_view older) {
  for (std::size_t i = 0; i < newer.size(); ++i) {
    const int a = digitAt(newer, i), b = digitAt(older, i);
    if (a != b) return a > b;
  }
  return false;
}

std::string infoText(const GameInfo& g) {
  rt::json j = {{"icon_loaded", g.icon_loaded},
                {"icon_load_try", g.icon_load_try},
                {"icon_load_timer", g.icon_load_timer},
                {"campaign_id", g.campaign_id},
                {"id_game", g.id_game},
                {"title", g.title},
                {"icon_url", g.icon_url},
                {"icon_last_update", g.icon_last_update},
                {"market_url", g.market_url},
                {"featured", g.featured},
                {"priority", g.priority}};
  // The fallback "{}" has no ids, so readInfoText later treats such a file as absent.
  return rt::writeJson(j).value_or("{}");
}

std::optional<GameInfo> readInfoText(std::string_view text) {
  auto j = rt::parseJson(text);
  if (!j || !j->is_object()) return std::nullopt;
  auto campaign = wholeAtLeastZero(*j, "campaign_id");
  auto game = wholeAtLeastZero(*j, "id_game");
  if (!campaign || !game) return std::nullopt;
  GameInfo g;
  g.campaign_id = *campaign;
  g.id_game = *game;
  // A JSON integer may have 19 digits, which the check for negatives lets through; parsing the
  // rebuilt key holds ids to the same 18 digits as everywhere else.
  if (!parseKey(g.key())) return std::nullopt;
  g.icon_loaded = rt::jsonBool(*j, "icon_loaded").value_or(false);
  g.title = cutName(rt::jsonString(*j, "title").value_or(""));
  const std::string icon = rt::jsonString(*j, "icon_url").value_or("");
  g.icon_url = icon.empty() ? "" : safeImageName(icon).value_or("");
  // The stamp is accepted as a string or as a number, and stays empty when it is neither.
  if (auto s = rt::jsonString(*j, "icon_last_update")) {
    g.icon_last_update = stamp(*s);
  } else if (auto n = rt::jsonInt(*j, "icon_last_update")) {
    g.icon_last_update = std::to_string(*n);
  }
  g.market_url = rt::jsonString(*j, "market_url").value_or("").substr(0, kMaxTextBytes);
  g.featured = rt::jsonInt(*j, "featured").value_or(0);
  g.priority = rt::jsonInt(*j, "priority").value_or(0);
  return g;
}

std::string listText(const std::vector<std::string>& keys) {
  std::string out;
  const std::size_t n = std::min(keys.size(), kMaxListKeys);
  for (std::size_t i = 0; i < n; ++i) {
    if (i) out += ',';
    out += keys[i];
  }
  return out;
}

std::vector<std::string> readListText(std::string_view text) {
  std::vector<std::string> keys;
  std::set<std::string, std::less<>> seen;
  std::size_t at = 0;
  // The bound includes text.size(), so the piece after a last comma is examined too and dropped as
  // empty. "1_2,x,1_2,3_4" gives "1_2" and "3_4", in file order.
  while (at <= text.size() && keys.size() < kMaxListKeys) {
    std::size_t end = text.find(',', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view key = text.substr(at, end - at);
    if (parseKey(key) && seen.insert(std::string(key)).second) keys.emplace_back(key);
    at = end + 1;
  }
  return keys;
}

}  // namespace sf::lumaro::moregames
