// Every script's fitted texts come out at about the Latin size in the same field: the faces
// are chosen so that their line boxes are alike (Arabic's usual face has a line box twice the
// Latin one and would be fitted at half the size).
#include <gtest/gtest.h>

#include "loc_fixture.hpp"
#include "runtime/text/fonts.hpp"

namespace sf::test {
namespace {

TEST(ScriptSize, EveryShownKeyInEveryLanguageFitsWithinAFifthOfTheLatinSize) {
  Device device;
  LocalizationGAMETITLE table(device.services());
  // Wide enough that only the height decides: 64 units, one line, starting at 60.
  auto fittedSize = [&](const std::string& key) {
    auto f = artField(4000, 64, 60);
    table.locText(*f, key, 1, false, Localization::CASE_NO);
    return f->getTextFormat().size.value_or(0);
  };
  pick(table, *device.picker, 0);
  std::map<std::string, double> latin;
  for (const std::string& key : LocalizationGAMETITLE::shownKeys()) latin[key] = fittedSize(key);
  for (std::size_t row = 0; row < table.languages().size(); ++row) {
    pick(table, *device.picker, row);
    for (const std::string& key : LocalizationGAMETITLE::shownKeys()) {
      double size = fittedSize(key);
      EXPECT_GE(size, latin[key] * 0.8)
          << table.languages()[row].tag << " " << key << ": " << size << " vs " << latin[key];
      EXPECT_LE(size, latin[key] * 1.2) << table.languages()[row].tag << " " << key;
    }
  }
  rt::text::setLanguage("en");
}

}  // namespace
}  // namespace sf::test
