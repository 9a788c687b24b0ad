// Fuzzes the merge of stored installed-games texts (files other applications write): any
// bytes, merged into any list, keep the record's rules, and merging the same text again adds
// nothing.
#include <algorithm>
#include <cstdint>
#include <set>
#include <string_view>

#include "lumaro/utils/storage_installed_games.hpp"

using sf::lumaro::StorageInstalledGames;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The first line, if any, is what the list held before.
  const std::size_t nl = text.find('\n');
  std::vector<std::string> list;
  if (nl != std::string_view::npos) StorageInstalledGames::merge(list, text.substr(0, nl));
  StorageInstalledGames::merge(list, nl == std::string_view::npos ? text : text.substr(nl + 1));
  if (list.size() > StorageInstalledGames::kMaxKeys) __builtin_trap();
  std::set<std::string> seen;
  for (const std::string& k : list) {
    if (k.size() < 3 || k.size() > StorageInstalledGames::kMaxKeyLength) __builtin_trap();
    if (!std::all_of(k.begin(), k.end(), [](char c) { return c > ' ' && c <= '~' && c != ','; }))
      __builtin_trap();
    if (!seen.insert(k).second) __builtin_trap();
  }
  const std::size_t before = list.size();
  StorageInstalledGames::merge(list, text);
  if (before == list.size()) {
    std::vector<std::string> copy = list;
    StorageInstalledGames::merge(copy, text);
    if (copy != list) __builtin_trap();
  }
  return 0;
}
