#pragma once
// What a string table needs from the device and the application: where its language files
// are, the local store of the player's choice, the device's language, and the language
// picker (none for tables that have no picker).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "runtime/core/display_object.hpp"
#include "runtime/device/store.hpp"

namespace sf {

struct LocLanguage;
class Localization;

// The language picker as the table drives it.
class LanguagePicker {
 public:
  virtual ~LanguagePicker() = default;
  // One button per language, in the order the table adds them.
  virtual void addLanguageButton(const LocLanguage& language) = 0;
  // Marks the current language.
  virtual void showChosen(const LocLanguage& language) = 0;
  // Called once by the owning table, right after the picker is made.
  virtual void attach(Localization&) {}
  // The picker to put on the display, or null (a picker that draws nothing, or one with
  // fewer than two languages).
  virtual std::shared_ptr<rt::DisplayObject> INS() { return nullptr; }
};

struct TableServices {
  // Folder of the language files.
  std::filesystem::path langDir;
  // The local store named "localization" (the choice is kept under "loc").
  std::shared_ptr<rt::KeyValueStore> store;
  // The device's language code, e.g. "de", "pt-BR", "en_GB".
  std::function<std::string()> deviceLanguage;
  // Makes the picker with the flag columns, the layout and the table's choose callback;
  // empty: the table has no picker.
  std::function<std::unique_ptr<LanguagePicker>(int columns, const std::string& layout,
                                                std::function<void(const LocLanguage&)> choose)>
      makePicker;
  // Called with the row (from 0) after the player picked a language in this table's picker,
  // so that the other tables can follow.
  std::function<void(std::size_t row)> languagePicked;
  // Whether a change of language also sets the text engine's language (faces and shaping of
  // fields that do not name their own). Only the game's own table does.
  bool setsTextLanguage = false;
};

}  // namespace sf
