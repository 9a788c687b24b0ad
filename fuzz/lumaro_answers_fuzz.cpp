// Fuzzes the reading of the publisher service's answers: any bytes, read as an authorisation,
// a banner set and a more-apps list, give nothing or a value within the client's rules.
#include <cstdint>
#include <string_view>

#include "lumaro/utils/service_answers.hpp"
#include "runtime/core/log.hpp"

namespace {

using namespace sf::lumaro;

// Counts code points, not bytes: a UTF-8 continuation byte (10xxxxxx) adds nothing, so "é", bytes
// C3 A9, counts as 1. The name caps below are in characters, so a byte count would trap on names
// that keep them.
std::size_t chars(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// An empty name means no image and passes. Otherwise it must be a bare file name, with no slash
// and no ".." even inside a word such as "a..b".
void checkImage(const std::string& name) {
  if (name.empty()) return;
  if (name.find('/') != std::string::npos || name.find("..") != std::string::npos ||
      name.find("://") != std::string::npos)
    __builtin_trap();
}

// The total may fall short of the list but not exceed it: with 3 games, 0 to 3 pass, while 4 or -1
// traps.
void checkSet(const BannerSet& set) {
  if (set.total < 0 || static_cast<std::size_t>(set.total) > set.games.size()) __builtin_trap();
  if (set.games.size() > kMaxGames) __builtin_trap();
  for (const BannerGame& g : set.games) {
    if (g.gameId < 0 || g.campaignId < 0 || chars(g.name) > kMaxNameChars) __builtin_trap();
    checkImage(g.icon);
  }
}

void checkList(const MoreAppsList& list) {
  if (list.total < 0 || static_cast<std::size_t>(list.total) > list.games.size()) __builtin_trap();
  if (list.games.size() > kMaxGames) __builtin_trap();
  for (const MoreAppsGame& g : list.games) {
    if (g.idGame < 0 || g.campaignId < 0 || chars(g.title) > kMaxNameChars) __builtin_trap();
    checkImage(g.iconUrl);
  }
  (void)joinPairs(list.games);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The static's initialiser runs on the first input only, so the log is silenced once, before
  // anything is parsed.
  static const bool quiet = (rt::log::setQuiet(true), true);
  (void)quiet;
  auto json = parseAnswer(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!json) return 0;
  // One parsed value goes to all three readers whatever its shape; a reader that returns nothing
  // is a valid outcome.
  if (auto a = readAuth(*json)) {
    if (a->banners) checkSet(*a->banners);
    if (a->moreapps) checkList(*a->moreapps);
    if (a->bannerVersion && *a->bannerVersion != 1 && *a->bannerVersion != 2) __builtin_trap();
    if (a->bannerAlign && (*a->bannerAlign < -1 || *a->bannerAlign > 1)) __builtin_trap();
    checkImage(a->imageH);
    checkImage(a->imageV);
  }
  if (auto set = readBannerSet(*json)) checkSet(*set);
  if (auto list = readMoreApps(*json)) checkList(*list);
  return 0;
}
