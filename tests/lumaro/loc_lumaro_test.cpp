// The publisher's string table: the shipped files, the game's choice, its English fallback.
#include <gtest/gtest.h>

#include "../localization/loc_fixture.hpp"
#include "localization/language_rows.hpp"
#include "lumaro/localization/loc_lumaro.hpp"
#include "runtime/core/log.hpp"

namespace sf::lumaro {
namespace {

// Checks the publisher's text table against the game's language list, the player's choice and the
// English fallback. The device fixture supplies services and a language picker; LocLUMARO chooses
// its language when built, so a pick or device language is set first. The table remembers fields
// given to it through locText or writeInArea, which lets a later language change rewrite a text
// already shown.
class LocLumaroTest : public testing::Test {
 protected:
  void SetUp() override { rt::log::setQuiet(true); }
  void TearDown() override { rt::log::setQuiet(false); }
  sf::test::Device device;
};

TEST_F(LocLumaroTest, HasTheGamesLanguagesAndItsEnglishTexts) {
  LocLUMARO table(device.services());
  EXPECT_EQ(table.mcComboBox(), nullptr);
  EXPECT_EQ(table.picker(), nullptr);
  ASSERT_EQ(table.languages().size(), kLanguageRows.size());
  // Compared position by position, so a language in the wrong place fails even when the count is
  // right.
  for (std::size_t i = 0; i < kLanguageRows.size(); ++i)
    EXPECT_EQ(table.languages()[i].iconLabel, kLanguageRows[i].iconLabel);
  EXPECT_EQ(table.getTxt(LocLUMARO::IDS_TR_MORE_GAMES), "more games");
  EXPECT_EQ(table.getTxt(LocLUMARO::IDS_TR_NEW), "New");
  EXPECT_EQ(table.getTxt(LocLUMARO::IDS_TR_INSTALL), "Install");
}

TEST_F(LocLumaroTest, FollowsThePlayersChoiceInTheGamesPicker) {
  LocalizationGAMETITLE game(device.services());
  sf::test::pick(game, *device.picker, 10);  // German
  LocLUMARO table(device.services());
  auto header = sf::test::artField(400, 50, 24);
  table.locText(*header, LocLUMARO::IDS_TR_MORE_GAMES, 1, true, Localization::CASE_UP);
  EXPECT_EQ(header->text(), "MEHR SPIELE");
  sf::test::pick(game, *device.picker, 3);  // French, taken up when the table chooses again
  // Rewrites the header without another locText call: the field, its text id and CASE_UP were kept
  // from the first one.
  table.loadCookiesOrUseOSlangOrSetDefault();
  EXPECT_EQ(header->text(), "PLUS DE JEUX");
}

TEST_F(LocLumaroTest, AMissingTextFallsBackToEnglish) {
  sf::test::TempDir lang;
  for (const LanguageRow& row : kLanguageRows) {
    // Leaves IDS_TR_NEW out of the German file alone, so its text has to come from the English
    // one. CASE_UP then turns New into NEW.
    const std::string entries =
        std::string(row.suffix) == "DE"
            ? "IDS_TR_MORE_GAMES=Mehr Spiele\r\nIDS_TR_INSTALL=Installieren\r\n"
            : "IDS_TR_MORE_GAMES=more games\r\nIDS_TR_NEW=New\r\nIDS_TR_INSTALL=Install\r\n";
    sf::test::writeFile(
        lang.path() / ("LocLUMARO_" + std::string(row.suffix) + ".txt"),
        "\xEF\xBB\xBF// t\r\n" + entries + "// end of document DO NOT REMOVE THAT LINE");
  }
  device.language = "de";
  LocLUMARO table(device.services(lang.path()));
  auto badge = sf::test::artField(120, 40, 20);
  table.locText(*badge, LocLUMARO::IDS_TR_NEW, 1, true, Localization::CASE_UP);
  EXPECT_EQ(badge->text(), "NEW");
}

TEST_F(LocLumaroTest, RemovingAFieldThatWasNeverFittedChangesNothing) {
  LocLUMARO table(device.services());
  auto fitted = sf::test::artField(300, 40, 20);
  auto other = sf::test::artField(300, 40, 20);
  table.writeInArea(*fitted, "BERRY POPS", 1, 15);
  ASSERT_EQ(table.areaCount(), 1u);
  // Removal goes by the field itself: other has the same measurements as fitted but was never
  // given to the table.
  table.removeTextFieldFromRedrawList(*other);
  EXPECT_EQ(table.areaCount(), 1u);
  table.removeTextFieldFromRedrawList(*fitted);
  EXPECT_EQ(table.areaCount(), 0u);
}

TEST_F(LocLumaroTest, TheSharedInstanceIsMadeOnce) {
  // Must come before INS(), which needs the services to build the instance.
  LocLUMARO::setSharedServices(device.services());
  LocLUMARO& a = LocLUMARO::INS();
  EXPECT_EQ(&a, &LocLUMARO::instance());
  LocLUMARO::setSharedServices(device.services());
}

}  // namespace
}  // namespace sf::lumaro
