// The shell's view of the table: the loading bar's two texts in every language, and the
// command line's language options.
#include <gtest/gtest.h>

#include "loc_fixture.hpp"
#include "localization/language_options.hpp"
#include "localization/shell_string_table.hpp"
#include "localization/text_case.hpp"
#include "runtime/core/log.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/device/device.hpp"

namespace sf {
namespace {

using L = LocalizationGAMETITLE;

// The first test places two texts through the function the shell hands out, then walks through the
// languages and checks that each redraw still fits its box on one line. The others start a fresh
// device for each step over one data directory, apply a language option and look at what was
// chosen. The option has to be applied before a table is built, because the table settles its
// language while it is constructed.
TEST(ShellStringTable, LoadingBarTextsFitInEveryLanguage) {
  test::Device device;
  ShellStringTable shell(device.services());
  LocText locTx = shell.locTextFunction();
  auto loading = test::artField(420, 56, 34, 300);
  auto wait = test::artField(420, 40, 26, 360);
  // Placed once, before the loop: the later texts come from the table's own redraw when a language
  // is picked.
  locTx(*loading, L::IDS_TR_LOADING, 1, true, "caseUp");
  locTx(*wait, L::IDS_TR_PLEASE_WAIT, 1, true, "caseNo");
  for (std::size_t row = 0; row < shell.table().languages().size(); ++row) {
    test::pick(shell.table(), *device.picker, row);
    SCOPED_TRACE(shell.table().langNow()->iconLabel);
    // The tag is passed along because upper case depends on the language; Turkish, for one, turns
    // i into a dotted capital.
    const std::string expected = loc::applyCase(*shell.table().getTxt(L::IDS_TR_LOADING), "caseUp",
                                                shell.table().langNow()->tag);
    EXPECT_EQ(loading->text(), expected);
    EXPECT_EQ(wait->text(), *shell.table().getTxt(L::IDS_TR_PLEASE_WAIT));
    for (auto* f : {loading.get(), wait.get()}) {
      // A key without a text would show up framed in exclamation marks.
      EXPECT_EQ(f->text().find("!!!"), std::string::npos);
      EXPECT_EQ(f->numLines(), 1);
      // Of the box width of 420, 415 can be used; of the heights 56 and 40, 51 and 35.
      EXPECT_LE(f->textWidth() + 5, f->boxWidth());
      EXPECT_LE(f->textHeight() + 5, f->boxHeight());
    }
  }
}

class LanguageOptions : public testing::Test {
 protected:
  void SetUp() override { rt::log::setQuiet(true); }
  void TearDown() override { rt::log::setQuiet(false); }
  // Shared by the devices of one test, so a stored choice outlives the device that stored it.
  test::TempDir data;
  rt::Runtime runtime;
  std::unique_ptr<rt::DeviceServices> device(std::vector<std::string> args) {
    args.push_back("--data-dir");
    args.push_back(data.path().string());
    return std::make_unique<rt::DeviceServices>(runtime, rt::DeviceArgs::parse(args));
  }
  // Builds a whole table as the game does and returns the label of the language it settled on.
  std::string chosen(rt::DeviceServices& d) {
    LocalizationGAMETITLE table(gameTableServices(d, test::sourceDir() / "assets"));
    return table.langNow()->iconLabel;
  }
};

// Each block ends its device before the next one starts, as separate runs would. After the first,
// ja is stored, so th has no effect until the reset flag is given.
TEST_F(LanguageOptions, LangChoosesOnlyUntilAChoiceIsStoredUnlessReset) {
  {
    auto d = device({});
    ASSERT_TRUE(applyLanguageOptions(*d, std::string("ja"), false));
    EXPECT_EQ(chosen(*d), "ja");
  }
  {
    auto d = device({});
    ASSERT_TRUE(applyLanguageOptions(*d, std::string("th"), false));
    EXPECT_EQ(chosen(*d), "ja");  // the stored choice wins
  }
  {
    auto d = device({});
    ASSERT_TRUE(applyLanguageOptions(*d, std::string("th"), true));
    EXPECT_EQ(chosen(*d), "th");
  }
}

// --lang is read as the device layer reads it: what is logged as ignored is ignored, and a
// locale name applies its language.
TEST_F(LanguageOptions, LangIsReadLikeALocaleAndMalformedOnesAreIgnored) {
  const struct {
    const char* lang;
    const char* applied;  // null: ignored, the device's language stays
  } cases[] = {{"de_DE.UTF-8", "de-DE"}, {"ja", "ja"},   {"pt-BR", "pt-BR"},
               {"en_GB", "en-GB"},       {"fil", "fil"}, {"../etc", nullptr},
               {"e", nullptr},           {"C", nullptr}, {"en US", nullptr}};
  for (const auto& c : cases) {
    auto d = device({});
    // Italian is in none of the cases, so a value that was wrongly applied cannot be mistaken for
    // the untouched one.
    d->facts().language = "it";
    rt::log::startCapture();
    // The return value, the log line and the device's language must agree: an ignored value gives
    // false, a line in the log and still "it".
    EXPECT_EQ(applyLanguageOptions(*d, std::string(c.lang), true), c.applied != nullptr) << c.lang;
    const bool logged = rt::log::stopCapture().find("--lang ignored") != std::string::npos;
    EXPECT_EQ(logged, c.applied == nullptr) << c.lang;
    EXPECT_EQ(d->facts().language, c.applied ? c.applied : "it") << c.lang;
  }
  // The same value goes through both readers here, the device's arguments and the options; the
  // region falls away when the table picks its row.
  auto d = device({"--lang", "de_DE.UTF-8"});
  ASSERT_TRUE(applyLanguageOptions(*d, std::string("de_DE.UTF-8"), true));
  EXPECT_EQ(chosen(*d), "de");
}

}  // namespace
}  // namespace sf
