// A second table on the same code with its own keys, files and no picker, as the publisher
// service builds its own: it follows the game's stored choice and falls back to its English.
#include <gtest/gtest.h>

#include "loc_fixture.hpp"
#include "localization/language_rows.hpp"
#include "runtime/core/log.hpp"

namespace sf {
namespace {

class ServiceTable : public Localization {
 public:
  static constexpr const char* IDS_TR_MORE_GAMES = "IDS_TR_MORE_GAMES";
  static constexpr const char* IDS_TR_NEW = "IDS_TR_NEW";
  static constexpr const char* IDS_TR_INSTALL = "IDS_TR_INSTALL";
  explicit ServiceTable(TableServices s) : Localization(std::move(s), 3, MENU_ALIGNMENT_CENTER) {
    addLanguageRows("LocSERVICE_");
    loadCookiesOrUseOSlangOrSetDefault();
    reserveDictionaryFile("LocSERVICE_EN.txt");
  }
};

std::string file(const std::string& entries) {
  return "\xEF\xBB\xBF// service\r\n" + entries + "// end of document DO NOT REMOVE THAT LINE";
}

class ServiceTableTest : public testing::Test {
 protected:
  void SetUp() override {
    rt::log::setQuiet(true);
    for (const LanguageRow& row : kLanguageRows)
      test::writeFile(lang.path() / ("LocSERVICE_" + std::string(row.suffix) + ".txt"),
                      file("IDS_TR_MORE_GAMES=more games\r\nIDS_TR_NEW=New\r\n"
                           "IDS_TR_INSTALL=Install\r\n"));
    test::writeFile(lang.path() / "LocSERVICE_DE.txt",
                    file("IDS_TR_MORE_GAMES=mehr Spiele\r\nIDS_TR_INSTALL=Installieren\r\n"));
  }
  void TearDown() override { rt::log::setQuiet(false); }
  TableServices noPicker() {
    TableServices s = device.services(lang.path());
    s.makePicker = nullptr;
    return s;
  }
  test::TempDir lang;
  test::Device device;
};

TEST_F(ServiceTableTest, FollowsTheGamesChoiceAndFallsBackToItsEnglish) {
  LocalizationGAMETITLE game(device.services());
  test::pick(game, *device.picker, 10);  // German in the game's picker
  ServiceTable service(noPicker());
  EXPECT_EQ(service.picker(), nullptr);
  EXPECT_EQ(service.langNow()->short_, "DE");
  auto badge = test::artField(200, 50, 24);
  service.locText(*badge, ServiceTable::IDS_TR_NEW, 1, true, Localization::CASE_UP);
  EXPECT_EQ(badge->text(), "NEW");
  auto header = test::artField(400, 50, 24);
  service.locText(*header, ServiceTable::IDS_TR_MORE_GAMES, 1, true, Localization::CASE_UP);
  EXPECT_EQ(header->text(), "MEHR SPIELE");

  // The service's table chooses again when its screen is shown.
  test::pick(game, *device.picker, 16);  // Turkish
  service.loadCookiesOrUseOSlangOrSetDefault();
  EXPECT_EQ(service.langNow()->short_, "TR");
  EXPECT_EQ(header->text(), "MORE GAMES");
}

}  // namespace
}  // namespace sf
