// Fuzzes the more-games cache texts (files other applications of the publisher share): any
// bytes read as a list keep only sound keys, each once, at most the cap, and write back to the
// same keys; any bytes read as an info file give a record with sound ids or nothing, and a
// record written and read again is the same record.
#include <cstdint>
#include <set>
#include <string_view>

#include "lumaro/more_games/game_info.hpp"

namespace mg = sf::lumaro::moregames;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const auto keys = mg::readListText(text);
  if (keys.size() > mg::kMaxListKeys) __builtin_trap();
  std::set<std::string> seen;
  for (const std::string& k : keys) {
    const auto ids = mg::parseKey(k);
    if (!ids || ids->first < 0 || ids->second < 0) __builtin_trap();
    if (!seen.insert(k).second) __builtin_trap();
  }
  const std::string written = mg::listText(keys);
  if (written.size() > 65535 || mg::readListText(written) != keys) __builtin_trap();

  if (auto g = mg::readInfoText(text)) {
    if (g->campaign_id < 0 || g->id_game < 0 || !mg::parseKey(g->key())) __builtin_trap();
    for (char c : g->title)
      if (static_cast<unsigned char>(c) < 0x20) __builtin_trap();
    if (g->icon_url.find('/') != std::string::npos) __builtin_trap();
    auto again = mg::readInfoText(mg::infoText(*g));
    if (!again || again->key() != g->key() || again->title != g->title ||
        again->icon_url != g->icon_url || again->icon_last_update != g->icon_last_update ||
        again->market_url != g->market_url || again->featured != g->featured ||
        again->icon_loaded != g->icon_loaded)
      __builtin_trap();
  }
  (void)mg::isNewVersion(text.substr(0, size / 2), text.substr(size / 2));
  return 0;
}
