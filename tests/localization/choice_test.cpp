// The game's table: its 27 languages, the choice at start, the stored choice, the shared
// instance.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "loc_fixture.hpp"
#include "localization/language_rows.hpp"
#include "runtime/core/log.hpp"
#include "runtime/device/atomic_file.hpp"
#include "support/hostile_files.hpp"

namespace sf {
namespace {

using test::Device;

// The icon label is compared, not the short code, because a code does not always tell two rows
// apart: picking Argentina stores "AR", and a stored "AR" is read as Arabic.
struct ChoiceCase {
  const char* name;
  std::string stored;  // empty: none
  std::string device;
  const char* expectedIcon;
};

class ChoiceTest : public testing::TestWithParam<ChoiceCase> {};

// The device language and the stored code must be in place before the table is built, since its
// constructor makes the choice. An empty `stored` leaves the store untouched, as on a first start.
TEST_P(ChoiceTest, PicksTheLanguageByTheRule) {
  Device d;
  d.language = GetParam().device;
  if (!GetParam().stored.empty()) d.store(GetParam().stored);
  LocalizationGAMETITLE table(d.services());
  ASSERT_NE(table.langNow(), nullptr);
  EXPECT_EQ(table.langNow()->iconLabel, GetParam().expectedIcon);
}

// A stored code wins over the device, and its letters may be small: "ja" beats the device's "de".
// Without one, the device language loses its region: "pt-BR" becomes "pt" and selects Portugal,
// while Brazil is reached here by the stored "BR". Cutting "fil", "kok" or "arn" to two letters
// would give Finnish, Korean or Arabic; they have no row of their own and end at row one, en_us.
// "deu" and "fre" are the two ISO 639 forms that must still reach German and French.
INSTANTIATE_TEST_SUITE_P(
    Rule, ChoiceTest,
    testing::Values(ChoiceCase{"DeviceEnglishSelectsRowTwo", "", "en", "en_uk"},
                    ChoiceCase{"DeviceRegionIsCutOff", "", "en-US", "en_uk"},
                    ChoiceCase{"DeviceLocaleFormIsCutOff", "", "fr_CA", "fr"},
                    ChoiceCase{"DeviceBrazilGetsPortugalByTheRule", "", "pt-BR", "pt"},
                    ChoiceCase{"DeviceSpanishSelectsSpain", "", "es", "es"},
                    ChoiceCase{"DeviceArabicSelectsArabic", "", "ar", "ar"},
                    ChoiceCase{"UnknownDeviceLanguageSelectsRowOne", "", "xx", "en_us"},
                    ChoiceCase{"EmptyDeviceLanguageSelectsRowOne", "", "", "en_us"},
                    ChoiceCase{"StoredArSelectsArabicNotArgentina", "AR", "es", "ar"},
                    ChoiceCase{"StoredMxReachesMexico", "MX", "en", "es_mx"},
                    ChoiceCase{"StoredBrReachesBrazil", "BR", "en", "br"},
                    ChoiceCase{"StoredChoiceWinsOverDevice", "DE", "ja", "de"},
                    ChoiceCase{"StoredCodeIsMatchedInCapitals", "ja", "de", "ja"},
                    // Three-letter device languages go through ISO 639, never cut to two.
                    ChoiceCase{"FilipinoIsNotFinnish", "", "fil", "en_us"},
                    ChoiceCase{"KonkaniIsNotKorean", "", "kok-IN", "en_us"},
                    ChoiceCase{"MapudungunIsNotArabic", "", "arn_CL", "en_us"},
                    ChoiceCase{"ThreeLetterGermanIsGerman", "", "deu", "de"},
                    ChoiceCase{"BibliographicFrenchIsFrench", "", "fre_FR", "fr"},
                    ChoiceCase{"LocaleWithEncodingIsCut", "", "de_DE.UTF-8", "de"}),
    [](const auto& info) { return std::string(info.param.name); });

// With nothing stored, "sv-SE" selects Swedish and the constructor writes "SV" without any pick by
// the player. The second table then ignores the device's new language, "it", because a stored
// choice exists.
TEST(Choice, FirstStartStoresItsChoiceAndLaterStartsFollowIt) {
  Device d;
  d.language = "sv-SE";
  {
    LocalizationGAMETITLE table(d.services());
    EXPECT_EQ(table.langNow()->iconLabel, "sv");
  }
  EXPECT_EQ(d.storedOnDisk(), "SV");
  d.language = "it";
  LocalizationGAMETITLE again(d.services());
  EXPECT_EQ(again.langNow()->iconLabel, "sv");
}

// Every table of the game starts on the same choice: a first start writes the store once, a
// later start not at all, a pick again. Each write replaces the file (a new inode).
TEST(Choice, AChoiceAlreadyStoredIsNotWrittenAgain) {
  Device d;
  d.language = "fr";
  const auto file = d.dir() / "stores" / "localization.json";
  // Gives the store file's inode once pending writes are finished, so that a late write cannot
  // slip past a comparison. A missing file gives 0, which the check after the first table rules
  // out.
  auto inode = [&]() -> ino_t {
    rt::fileio::finishWrites();
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
  };
  LocalizationGAMETITLE first(d.services());
  const auto written = inode();
  ASSERT_NE(written, ino_t{0});
  LocalizationGAMETITLE second(d.services());
  LocalizationGAMETITLE third(d.services());
  EXPECT_EQ(inode(), written);
  EXPECT_EQ(d.storedOnDisk(), "FR");
  // d.picker points at the picker made last, so the pick has to go through `third`, the table
  // built last.
  test::pick(third, *d.picker, 10);  // German
  EXPECT_NE(inode(), written);
  EXPECT_EQ(d.storedOnDisk(), "DE");
}

// A start reads only the file of the language it shows; another has its strings once chosen.
TEST(Choice, OnlyTheChosenLanguagesFileIsRead) {
  // `strFile` is empty until a language's file has been read, so the loop finds it filled for
  // Italian alone. chooseRow then reads the German file on demand, without the picker. The picker
  // still offers 27 buttons, so building them does not depend on the files having been read.
  Device d;
  d.language = "it";
  LocalizationGAMETITLE table(d.services());
  for (const LocLanguage& l : table.languages())
    EXPECT_EQ(l.strFile.has_value(), l.short_ == "IT") << l.iconLabel;
  EXPECT_EQ(*table.getTxt(LocalizationGAMETITLE::IDS_TR_PLAY), "Gioca");
  table.chooseRow(10);  // German
  EXPECT_EQ(*table.getTxt(LocalizationGAMETITLE::IDS_TR_PLAY), "Spielen");
  EXPECT_EQ(d.picker->buttons.size(), 27u);
}

TEST(Choice, PickingALanguageStoresItParsesItAndTellsEveryone) {
  Device d;
  LocalizationGAMETITLE table(d.services());
  ASSERT_NE(d.picker, nullptr);
  EXPECT_EQ(d.picker->columns, 2);
  EXPECT_EQ(d.picker->layout, Localization::MENU_ALIGNMENT_LEFT);
  ASSERT_EQ(d.picker->buttons.size(), 27u);
  EXPECT_EQ(d.picker->buttons.front(), "en_us");
  EXPECT_EQ(d.picker->buttons.back(), "cs");
  // Building the table already shows the first choice: the device language is "en" by default,
  // which selects en_uk.
  EXPECT_EQ(d.picker->shown, std::vector<std::string>{"en_uk"});

  int events = 0;
  // Hooked up after construction, so the count covers the pick alone and must be exactly 1.
  table.changeLangEvent = [&] { ++events; };
  test::pick(table, *d.picker, 10);  // German
  EXPECT_EQ(events, 1);
  EXPECT_EQ(table.langNow()->short_, "DE");
  EXPECT_EQ(d.picker->shown.back(), "de");
  EXPECT_EQ(d.storedOnDisk(), "DE");
  EXPECT_EQ(*table.getTxt(LocalizationGAMETITLE::IDS_TR_PLAY), "Spielen");

  // Argentina stores "AR", which a later start reads as Arabic.
  test::pick(table, *d.picker, 4);
  EXPECT_EQ(table.langNow()->iconLabel, "es_ar");
  EXPECT_EQ(d.storedOnDisk(), "AR");
  LocalizationGAMETITLE later(d.services());
  EXPECT_EQ(later.langNow()->iconLabel, "ar");
}

// The rows that other tests pass to pick and chooseRow, such as 10 for German, rest on this order.
// Moving a row in kLanguageRows changes what those numbers select.
TEST(Choice, LanguagesFollowTheListInOrder) {
  Device d;
  LocalizationGAMETITLE table(d.services());
  ASSERT_EQ(table.languages().size(), kLanguageRows.size());
  for (std::size_t i = 0; i < kLanguageRows.size(); ++i) {
    const LocLanguage& l = table.languages()[i];
    EXPECT_EQ(l.iconLabel, kLanguageRows[i].iconLabel);
    EXPECT_EQ(l.short_, kLanguageRows[i].shortCode);
    EXPECT_EQ(l.long_, kLanguageRows[i].longName);
    const std::string& text = table.languageText(l);
    EXPECT_FALSE(text.empty()) << l.iconLabel;
    // Finding the closing line shows that the file was read through to its end and not cut short.
    EXPECT_NE(text.rfind("// end of document DO NOT REMOVE THAT LINE"), std::string::npos);
    // 0xEF is the first byte of the UTF-8 byte-order mark. The cast is needed because a plain char
    // may be signed and would then hold this byte as -17, which never equals 0xEF.
    EXPECT_NE(static_cast<unsigned char>(text[0]), 0xEFu) << "byte-order mark kept";
  }
}

// Every language file holds exactly the declared keys (the story keys aside), each with a
// text; the English file is the fallback whatever the language.
TEST(Files, EveryLanguageHoldsTheDeclaredKeys) {
  Device d;
  LocalizationGAMETITLE table(d.services());
  const std::string p = "[!!!LOCALISATION ERROR!!!] text absent for constant: IDS_TR_STORY_";
  for (std::size_t row = 0; row < table.languages().size(); ++row) {
    test::pick(table, *d.picker, row);
    // Capture starts after the pick, so the log holds what checkKeys says and not the messages of
    // reading the file.
    rt::log::startCapture();
    table.checkKeys();
    std::string log = rt::log::stopCapture();
    std::size_t lines = 0, story = 0;
    for (std::size_t at = 0; (at = log.find('\n', at)) != std::string::npos; ++at) ++lines;
    for (std::size_t at = 0; (at = log.find(p, at)) != std::string::npos; ++at) ++story;
    EXPECT_EQ(story, 16u) << table.languages()[row].iconLabel;
    // As 16 lines name story keys and there are 16 lines in total, checkKeys reported nothing
    // else. A single undeclared key in a file would add a "useless text" line and make it 17.
    EXPECT_EQ(lines, 16u) << table.languages()[row].iconLabel << "\n" << log;
    EXPECT_EQ(table.dic().size(), LocalizationGAMETITLE::fileKeys().size());
    EXPECT_EQ(*table.getTxt(LocalizationGAMETITLE::IDS_TR_GAMENAME), "Sugarfrost");
  }
  EXPECT_EQ(table.fallback()->dic().at("IDS_TR_LOADING"), "Loading...");
}

TEST(Keys, ConstantsAreTheirOwnNamesInDeclarationOrder) {
  EXPECT_STREQ(LocalizationGAMETITLE::IDS_TR_PLAY, "IDS_TR_PLAY");
  EXPECT_STREQ(LocalizationGAMETITLE::IDS_TR_WALLPAPER_SUCESSFULLY_SET,
               "IDS_TR_WALLPAPER_SUCESSFULLY_SET");
  // The story keys lie between IDS_TR_TAP_TO_EAT and IDS_TR_ARCADE_MODE: the first is one step
  // after the former and the latter 17 steps after it, which leaves room for 16. A key added or
  // moved here changes these offsets and the total of 159.
  const auto& keys = LocalizationGAMETITLE::keyList();
  ASSERT_EQ(keys.size(), 159u);
  EXPECT_EQ(keys.front(), "IDS_TR_GAMENAME");
  EXPECT_EQ(keys.back(), "IDS_TR_NEW");
  auto eat = std::find(keys.begin(), keys.end(), "IDS_TR_TAP_TO_EAT");
  ASSERT_NE(eat, keys.end());
  EXPECT_EQ(*(eat + 1), "IDS_TR_STORY_1");
  EXPECT_EQ(*(eat + 17), "IDS_TR_ARCADE_MODE");
}

TEST(Shared, InsAndInstanceAreOneObjectApartFromTheShellsTable) {
  Device d;
  d.language = "fi";
  // INS() takes no arguments, so the services it is to work with must be set before the call.
  LocalizationGAMETITLE::setSharedServices(d.services());
  LocalizationGAMETITLE own(d.services());
  LocalizationGAMETITLE& a = LocalizationGAMETITLE::INS();
  EXPECT_EQ(&a, &LocalizationGAMETITLE::instance());
  EXPECT_NE(&a, &own);
  EXPECT_EQ(a.langNow()->short_, own.langNow()->short_);
  // The services hold functions that capture `d`, which ends with this test. They are replaced by
  // empty ones so that no later use of the shared services calls into it.
  LocalizationGAMETITLE::setSharedServices({});
}

TEST(Files, AMissingFileIsLoggedAndFallsBackToEnglish) {
  Device d;
  test::TempDir lang;
  // The temporary folder gets a copy of each shipped file except the German one, so the English
  // fallback is still there to be read.
  for (const LanguageRow& row : kLanguageRows) {
    if (row.suffix == "DE") continue;
    std::filesystem::copy_file(
        test::shippedLangDir() / ("LocalizationGAMETITLE_" + std::string(row.suffix) + ".txt"),
        lang.path() / ("LocalizationGAMETITLE_" + std::string(row.suffix) + ".txt"));
  }
  d.language = "de";
  // The capture surrounds the constructor because the chosen language's file is looked for there,
  // before any text is asked for.
  rt::log::startCapture();
  LocalizationGAMETITLE table(d.services(lang.path()));
  std::string log = rt::log::stopCapture();
  EXPECT_NE(log.find("language file missing"), std::string::npos);
  rt::log::startCapture();
  EXPECT_EQ(*table.getTxt(LocalizationGAMETITLE::IDS_TR_PLAY), "Play");
  rt::log::stopCapture();
}

// Whatever stands in a language file's place: logged at once, and the English text is used.
TEST(Files, HostileLanguageFilesAreLoggedAndFallBackToEnglish) {
  for (const auto& c : rt::test::hostileFiles(Localization::kMaxLanguageFileBytes)) {
    Device d;
    test::TempDir lang;
    for (const LanguageRow& row : kLanguageRows) {
      const std::string name = "LocalizationGAMETITLE_" + std::string(row.suffix) + ".txt";
      if (row.suffix == "DE")
        c.make(lang.path() / name);
      else
        std::filesystem::copy_file(test::shippedLangDir() / name, lang.path() / name);
    }
    d.language = "de";
    rt::log::startCapture();
    LocalizationGAMETITLE table(d.services(lang.path()));
    const std::string log = rt::log::stopCapture();
    // A readable file of junk is read, and its lines are reported.
    const bool junk = std::string(c.name) == "nested 75000 deep";
    // Files that cannot be used are reported by file name. The deeply nested one can be read as
    // text, so the complaint comes from the parser instead, about lines without an equals sign.
    EXPECT_NE(log.find(junk ? "sign '=' not exist" : "LocalizationGAMETITLE_DE.txt"),
              std::string::npos)
        << c.name << log;
    // A useless file does not change the choice: the table stays on German, and only the texts
    // come from English.
    EXPECT_EQ(table.langNow()->short_, "DE") << c.name;
    rt::log::startCapture();
    EXPECT_EQ(*table.getTxt(LocalizationGAMETITLE::IDS_TR_PLAY), "Play") << c.name;
    rt::log::stopCapture();
  }
}

TEST(Choice, AStoredLanguageOfTheWrongTypeIsLoggedAndTheDeviceDecides) {
  Device d;
  d.language = "fr";
  {
    // Device::store writes strings only, so a registry of its own puts the number 7 in place. This
    // happens before d.services() opens the store for the table.
    auto s = rt::StoreRegistry(d.dir() / "stores").open("localization");
    s->set("loc", 7);
    s->flush();
  }
  rt::log::startCapture();
  LocalizationGAMETITLE table(d.services());
  EXPECT_NE(rt::log::stopCapture().find("the stored language is not a language name"),
            std::string::npos);
  // A value of the wrong type counts as no stored choice, so "fr" from the device decides.
  EXPECT_EQ(table.langNow()->short_, "FR");
}

}  // namespace
}  // namespace sf
