// The loading bar's two texts come from the game's string table, in the device's language.
#include <gtest/gtest.h>

#include "localization/shell_string_table.hpp"
#include "runtime/device/store.hpp"
#include "shell/text_util.hpp"
#include "shell_fixture.hpp"
#include "support/temp_dir.hpp"

namespace sf::test {
namespace {

// Each parameter pairs a device language with the exact capital text expected for the loading
// field.
class LoadingTexts : public ShellTest,
                     public ::testing::WithParamInterface<std::pair<const char*, const char*>> {
 protected:
  rt::test::TempDir dir{"sf-loading"};
  std::unique_ptr<rt::StoreRegistry> stores;

  // Takes the place of start(), so that the game gets a string table with a chosen language and a
  // store in this test's own directory.
  void startWithLanguage(const std::string& lang) {
    stores = std::make_unique<rt::StoreRegistry>(dir.path());
    TableServices t;
    t.langDir = assetsDir() / "lang";
    t.store = stores->open("localization");
    t.deviceLanguage = [lang] { return lang; };
    ShellServices s;
    s.makeStringTable = [t] { return std::make_unique<ShellStringTable>(t); };
    game = std::make_unique<Game>(rt, sounds, assetsDir(), std::move(s));
  }
  void TearDown() override {
    // The game's table uses a store from the registry, so the game goes first. Left to the
    // destructors, stores, a member here, would be gone before the fixture's game.
    game.reset();
    stores.reset();
  }
  std::string text(const char* name) {
    auto bar = main().child<rt::DisplayObjectContainer>("bar_content");
    return bar ? getText(bar->getChildByName(name).get()) : "";
  }
};

TEST_P(LoadingTexts, AreThePlacedKeysOfTheLanguageTheFirstInCapitals) {
  auto [lang, loading] = GetParam();
  startWithLanguage(lang);
  drive.frames(2);
  EXPECT_EQ(text("loading"), loading);
  EXPECT_FALSE(text("wait").empty());
  // The wording is not fixed here; the text only has to be present and without this mark.
  EXPECT_EQ(text("wait").find("!!!"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Languages, LoadingTexts,
                         ::testing::Values(std::pair{"en", "LOADING..."},
                                           std::pair{"de", "WIRD GELADEN..."},
                                           std::pair{"tr", "YÜKLENİYOR..."}));

}  // namespace
}  // namespace sf::test
