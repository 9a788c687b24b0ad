// Fuzzes the privacy notice's cleaning: for any text and any number of rounds, the one-pass
// cleaning gives what the rounds give done literally.
#include <cstdint>
#include <string>
#include <string_view>

#include "privacy/notice_cleaning.hpp"
#include "tests/privacy/literal_cleaning.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the rounds: few, so the cap is reached, or the game's 500.
  const int rounds = data[0] < 200 ? data[0] % 40 : sf::privacy::kCleaningRounds;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (sf::privacy::cleanNotice(text, rounds) != sf::privacy::test::literalClean(text, rounds))
    __builtin_trap();
  return 0;
}
