/*
 * Builds the game on a temporary store folder with a given device language and connects its two
 * string tables. startIn first hands the services to the shared table, then gives the game a
 * factory for its own table, whose picks are passed on to the shared one by row number. The shared
 * services and the text hook are static state that outlives a test, so TearDown clears them.
 */
#pragma once
// The real game with both string tables wired as the program wires them: the shell's own
// table with the language picker, and the shared table following its picks.
#include "localization/McComboBox.hpp"
#include "localization/shell_string_table.hpp"
#include "runtime/device/store.hpp"
#include "shell/shared_text.hpp"
#include "shell/text_util.hpp"
#include "shell_fixture.hpp"
#include "support/temp_dir.hpp"

namespace sf::test {

class TablesTest : public ShellTest {
 protected:
  // Declared before stores, so the folder outlives the registry that works in it.
  rt::test::TempDir dir{"sf-tables"};
  std::unique_ptr<rt::StoreRegistry> stores;
  // A slot for the game's art library, empty until the game exists. The picker factory keeps a
  // copy of the shared pointer and reads the slot only when called, which must be after startIn
  // has filled it.
  std::shared_ptr<const rt::art::Library*> art = std::make_shared<const rt::art::Library*>(nullptr);

  void startIn(const std::string& lang) {
    stores = std::make_unique<rt::StoreRegistry>(dir.path());
    TableServices t;
    t.langDir = assetsDir() / "lang";
    t.store = stores->open("localization");
    t.deviceLanguage = [lang] { return lang; };
    LocalizationGAMETITLE::setSharedServices(t);
    setSharedLocText([](rt::DisplayObject& f, const std::string& k, int lines, bool remember,
                        const std::string& c) {
      LocalizationGAMETITLE::INS().locText(f, k, lines, remember, c);
    });
    t.makePicker =
        [a = art](
            int columns, const std::string& layout,
            std::function<void(const LocLanguage&)> choose) -> std::unique_ptr<LanguagePicker> {
      return std::make_unique<McComboBoxPicker>(
          std::make_shared<McComboBox>(**a, std::move(choose), columns, layout));
    };
    t.setsTextLanguage = true;
    t.languagePicked = [](std::size_t row) { LocalizationGAMETITLE::INS().chooseRow(row); };
    ShellServices s;
    s.makeStringTable = [t] { return std::make_unique<ShellStringTable>(t); };
    game = std::make_unique<Game>(rt, sounds, assetsDir(), std::move(s));
    *art = &game->art();
  }
  void TearDown() override {
    // The game lives in the base class and would otherwise be destroyed after stores and dir, so
    // it has to go first.
    game.reset();
    setSharedLocText({});
    LocalizationGAMETITLE::setSharedServices({});
    stores.reset();
  }
  LocalizationGAMETITLE& shellTable() {
    return dynamic_cast<ShellStringTable&>(*main().LOC).table();
  }
  static std::string upper(const std::string& key) {
    // A missing key gives "?". Letters are raised byte by byte, which in the default C locale
    // changes ASCII only.
    std::string t = LocalizationGAMETITLE::INS().getTxt(key).value_or("?");
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return t;
  }
  static std::string textIn(const rt::DisplayObjectPtr& clip, const char* field) {
    auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(clip);
    return c ? getText(c->getChildByName(field).get()) : "<no clip>";
  }
};

}  // namespace sf::test
