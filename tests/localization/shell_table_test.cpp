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

TEST(ShellStringTable, LoadingBarTextsFitInEveryLanguage) {
  test::Device device;
  ShellStringTable shell(device.services());
  LocText locTx = shell.locTextFunction();
  auto loading = test::artField(420, 56, 34, 300);
  auto wait = test::artField(420, 40, 26, 360);
  locTx(*loading, L::IDS_TR_LOADING, 1, true, "caseUp");
  locTx(*wait, L::IDS_TR_PLEASE_WAIT, 1, true, "caseNo");
  for (std::size_t row = 0; row < shell.table().languages().size(); ++row) {
    test::pick(shell.table(), *device.picker, row);
    SCOPED_TRACE(shell.table().langNow()->iconLabel);
    const std::string expected = loc::applyCase(*shell.table().getTxt(L::IDS_TR_LOADING), "caseUp",
                                                shell.table().langNow()->tag);
    EXPECT_EQ(loading->text(), expected);
    EXPECT_EQ(wait->text(), *shell.table().getTxt(L::IDS_TR_PLEASE_WAIT));
    for (auto* f : {loading.get(), wait.get()}) {
      EXPECT_EQ(f->text().find("!!!"), std::string::npos);
      EXPECT_EQ(f->numLines(), 1);
      EXPECT_LE(f->textWidth() + 5, f->boxWidth());
      EXPECT_LE(f->textHeight() + 5, f->boxHeight());
    }
  }
}

class LanguageOptions : public testing::Test {
 protected:
  void SetUp() override { rt::log::setQuiet(true); }
  void TearDown() override { rt::log::setQuiet(false); }
  test::TempDir data;
  rt::Runtime runtime;
  std::unique_ptr<rt::DeviceServices> device(std::vector<std::string> args) {
    args.push_back("--data-dir");
    args.push_back(data.path().string());
    return std::make_unique<rt::DeviceServices>(runtime, rt::DeviceArgs::parse(args));
  }
  std::string chosen(rt::DeviceServices& d) {
    LocalizationGAMETITLE table(gameTableServices(d, test::sourceDir() / "assets"));
    return table.langNow()->iconLabel;
  }
};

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

TEST_F(LanguageOptions, MalformedLangIsIgnored) {
  auto d = device({});
  d->facts().language = "de";
  EXPECT_FALSE(applyLanguageOptions(*d, std::string("../etc"), true));
  EXPECT_EQ(d->facts().language, "de");
  EXPECT_TRUE(isLanguageCode("pt-BR"));
  EXPECT_TRUE(isLanguageCode("en_GB"));
  EXPECT_TRUE(isLanguageCode("fil"));
  EXPECT_FALSE(isLanguageCode("e"));
  EXPECT_FALSE(isLanguageCode("en-"));
  EXPECT_FALSE(isLanguageCode("en US"));
}

}  // namespace
}  // namespace sf
