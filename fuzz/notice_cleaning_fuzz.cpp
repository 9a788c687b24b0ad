// Fuzzes the privacy notice's cleaning: for any text and any number of rounds, the one-pass
// cleaning gives what the rounds give done literally.
#include <cstdint>
#include <string>
#include <string_view>

#include "privacy/notice_cleaning.hpp"

namespace {

std::string literalClean(std::string s, int rounds) {
  auto replaceFirst = [&s](std::string_view what, std::string_view with) {
    auto at = s.find(what);
    if (at != std::string::npos) s.replace(at, what.size(), with);
  };
  for (int i = 0; i < rounds; ++i) {
    replaceFirst("  ", "");
    replaceFirst("\t", "");
    replaceFirst("<br /><br />", "<br />");
    replaceFirst("<br />", "");
  }
  return std::string(sf::privacy::bodyPart(s));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the rounds: few, so the cap is reached, or the game's 500.
  const int rounds = data[0] < 200 ? data[0] % 40 : sf::privacy::kCleaningRounds;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (sf::privacy::cleanNotice(text, rounds) != literalClean(text, rounds)) __builtin_trap();
  return 0;
}
