/*
 * Turns untrusted JSON into plain structs in two stages: parseAnswer limits the size and parses,
 * then a read function picks out the fields. The small helpers replace a bad field with an empty
 * or default value, while a game without valid ids is left out and a list without a games array
 * gives nullopt. readAuth uses the two list readers for its nested parts, so the same limits hold
 * there.
 */
#include "lumaro/utils/service_answers.hpp"

#include <algorithm>

#include "runtime/core/log.hpp"

namespace sf::lumaro {

namespace {

constexpr const char* kTag = "[Lumaro] ";

void warn(const std::string& what) { rt::log::write(kTag, what); }

// Too long a text is dropped and not cut, because a shortened address would lead somewhere else.
std::string text(const rt::json& obj, std::string_view key) {
  auto s = rt::jsonString(obj, key);
  if (!s) return {};
  if (s->size() > kMaxTextBytes) {
    warn("answer: " + std::string(key) + " too long, dropped");
    return {};
  }
  return *s;
}

// A whole, non-negative id; nullopt for any other value.
std::optional<std::int64_t> id(const rt::json& obj, std::string_view key) {
  auto v = rt::jsonInt(obj, key);
  if (!v || *v < 0) return std::nullopt;
  return v;
}

// A missing name gives an empty string without a warning; a refused one gives the same with a
// warning.
std::string image(const rt::json& obj, std::string_view key) {
  const std::string name = text(obj, key);
  if (name.empty()) return {};
  auto safe = safeImageName(name);
  if (!safe) warn("answer: image name refused: " + std::string(key));
  return safe.value_or("");
}

std::string name(const rt::json& obj, std::string_view key) {
  return cutName(rt::jsonString(obj, key).value_or(""));
}

// An empty array is still a valid list; only a missing or differently typed member gives nullptr.
const rt::json* gamesOf(const rt::json& answer) {
  const rt::json* games = rt::jsonMember(answer, "games");
  return games && games->is_array() ? games : nullptr;
}

// With 10 games kept, a total of 12 becomes 10 and -3 becomes 0, while 4 stays 4, so a list may
// hold more games than its total. Skipped games lower the limit too.
int clampedTotal(const rt::json& answer, std::size_t kept) {
  auto total = rt::jsonInt(answer, "total");
  if (!total) {
    warn("answer: total missing or not a number, taken as 0");
    return 0;
  }
  if (*total < 0 || *total > static_cast<std::int64_t>(kept)) {
    warn("answer: total " + std::to_string(*total) + " clamped to the " + std::to_string(kept) +
         " games kept");
    return static_cast<int>(std::clamp<std::int64_t>(*total, 0, static_cast<std::int64_t>(kept)));
  }
  return static_cast<int>(*total);
}

}  // namespace

std::optional<std::string> safeImageName(std::string_view name) {
  if (name.empty() || name.size() > 255) return std::nullopt;
  // Two dots are refused anywhere, so "a..b.png" fails as well.
  if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
      name.find("..") != std::string_view::npos || name.find("://") != std::string_view::npos)
    return std::nullopt;
  return std::string(name);
}

std::string cutName(std::string_view name) {
  std::string out;
  std::size_t chars = 0;
  for (std::size_t i = 0; i < name.size() && chars < kMaxNameChars;) {
    const auto c = static_cast<unsigned char>(name[i]);
    // The first byte of a UTF-8 character tells its length: 0xC3 means 2 bytes. The limit
    // therefore counts characters, and a cut never splits a complete one.
    std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    // A sequence broken off at the end of the input must not reach past it.
    len = std::min(len, name.size() - i);
    // Dropped control characters do not count towards the limit.
    if (len == 1 && (c < 0x20 || c == 0x7F)) {
      ++i;
      continue;
    }
    out.append(name.substr(i, len));
    i += len;
    ++chars;
  }
  return out;
}

// Campaign 7 with game 12 and campaign 9 with game 3 give "7_12,9_3"; an empty list gives an empty
// string.
std::string joinPairs(const std::vector<MoreAppsGame>& games) {
  std::string out;
  for (const MoreAppsGame& g : games) {
    if (!out.empty()) out.push_back(',');
    out += g.pair();
  }
  return out;
}

std::optional<rt::json> parseAnswer(std::string_view body) {
  // Checked before parsing, so an oversized body costs no parsing work.
  if (body.size() > kMaxAnswerBytes) {
    warn("answer above " + std::to_string(kMaxAnswerBytes) + " bytes refused");
    return std::nullopt;
  }
  return rt::parseJson(body);
}

std::optional<BannerSet> readBannerSet(const rt::json& answer) {
  const rt::json* games = gamesOf(answer);
  if (!games) return std::nullopt;
  BannerSet set;
  for (const rt::json& g : *games) {
    // Counts the games kept, so skipped entries use up no place, and the warning comes only if
    // another entry follows the last one allowed.
    if (set.games.size() == kMaxGames) {
      warn("answer: games after the first " + std::to_string(kMaxGames) + " dropped");
      break;
    }
    auto gameId = id(g, "game_id");
    auto campaignId = id(g, "campaign_id");
    if (!gameId || !campaignId) {
      warn("answer: a banner game without whole-number ids skipped");
      continue;
    }
    set.games.push_back(
        {*gameId, *campaignId, image(g, "icon"), text(g, "market_url"), name(g, "name")});
  }
  set.total = clampedTotal(answer, set.games.size());
  return set;
}

std::optional<MoreAppsList> readMoreApps(const rt::json& answer) {
  const rt::json* games = gamesOf(answer);
  if (!games) return std::nullopt;
  MoreAppsList list;
  // Holds the whole answer, including games skipped below, so reading it again needs the same
  // checks.
  list.raw = answer;
  for (const rt::json& g : *games) {
    if (list.games.size() == kMaxGames) {
      warn("answer: games after the first " + std::to_string(kMaxGames) + " dropped");
      break;
    }
    auto campaignId = id(g, "campaign_id");
    auto idGame = id(g, "id_game");
    if (!campaignId || !idGame) {
      warn("answer: a more-apps game without whole-number ids skipped");
      continue;
    }
    MoreAppsGame m;
    m.campaignId = *campaignId;
    m.idGame = *idGame;
    m.title = name(g, "title");
    m.iconUrl = image(g, "icon_url");
    m.iconLastUpdate = rt::jsonInt(g, "icon_last_update").value_or(0);
    m.marketUrl = text(g, "market_url");
    m.priority = rt::jsonInt(g, "priority").value_or(0);
    auto featured = rt::jsonInt(g, "featured");
    // A number counts as true when it is not 0; failing that, a boolean is tried, and a missing
    // value means false.
    m.featured = featured ? *featured != 0 : rt::jsonBool(g, "featured").value_or(false);
    list.games.push_back(std::move(m));
  }
  list.total = clampedTotal(answer, list.games.size());
  return list;
}

std::optional<AuthAnswer> readAuth(const rt::json& answer) {
  if (!answer.is_object()) return std::nullopt;
  AuthAnswer a;
  a.raw = answer;
  auto success = rt::jsonBool(answer, "success");
  // A missing success is taken as false silently; only a present value of another type is logged.
  if (!success && rt::jsonMember(answer, "success"))
    warn("answer: success is not a boolean, taken as false");
  a.success = success.value_or(false);
  a.masterId = rt::jsonInt(answer, "master_id").value_or(0);
  a.imageH = image(answer, "image_h");
  a.imageV = image(answer, "image_v");
  // A nested list that cannot be read leaves its field unset and does not spoil the rest of the
  // answer.
  if (const rt::json* b = rt::jsonMember(answer, "banners")) a.banners = readBannerSet(*b);
  if (const rt::json* m = rt::jsonMember(answer, "moreapps")) a.moreapps = readMoreApps(*m);
  auto version = rt::jsonInt(answer, "banner_version");
  // Missing and 0 both leave the version unset; an unknown 7 becomes 2.
  if (version && *version != 0) {
    if (*version == 1 || *version == 2) {
      a.bannerVersion = static_cast<int>(*version);
    } else {
      warn("answer: unknown banner_version " + std::to_string(*version) + ", layout 2 used");
      a.bannerVersion = 2;
    }
  }
  auto align = rt::jsonInt(answer, "banner_align");
  if (align && *align != 0) {
    if (*align == -1 || *align == 1) {
      a.bannerAlign = static_cast<int>(*align);
    } else {
      warn("answer: unknown banner_align " + std::to_string(*align) + ", centre used");
      // An unknown 5 is stored as 0, which differs from the unset value that a missing or zero
      // align leaves.
      a.bannerAlign = 0;
    }
  }
  return a;
}

}  // namespace sf::lumaro
