#pragma once
#include "support/temp_dir.hpp"
// Shared set-up of the string-table tests: a temporary data folder with real stores, the
// shipped language files, a picker that records what the table does with it, text fields.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "localization/localization_gametitle.hpp"
#include "localization/table_services.hpp"
#include "runtime/device/store.hpp"
#include "runtime/text/text_field.hpp"

namespace sf::test {

inline std::filesystem::path sourceDir() {
  const char* dir = std::getenv("SF_SOURCE_DIR");
  return dir ? std::filesystem::path(dir) : std::filesystem::current_path();
}

inline std::filesystem::path shippedLangDir() { return sourceDir() / "assets" / "lang"; }

using rt::test::TempDir;

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

class RecordingPicker : public LanguagePicker {
 public:
  void addLanguageButton(const LocLanguage& l) override { buttons.push_back(l.iconLabel); }
  void showChosen(const LocLanguage& l) override { shown.push_back(l.iconLabel); }
  std::vector<std::string> buttons, shown;
  std::function<void(const LocLanguage&)> choose;
  int columns = 0;
  std::string layout;
};

// A data folder with its stores, a device language, and the services of a table on them.
class Device {
 public:
  Device() : stores_(std::make_unique<rt::StoreRegistry>(dir_.path() / "stores")) {}

  std::string language = "en";
  RecordingPicker* picker = nullptr;  // the last picker a table made

  TableServices services(std::filesystem::path langDir = shippedLangDir()) {
    TableServices s;
    s.langDir = std::move(langDir);
    s.store = stores_->open("localization");
    s.deviceLanguage = [this] { return language; };
    s.setsTextLanguage = true;  // as the game's own table
    s.makePicker = [this](int columns, const std::string& layout,
                          std::function<void(const LocLanguage&)> choose) {
      auto p = std::make_unique<RecordingPicker>();
      p->columns = columns;
      p->layout = layout;
      p->choose = std::move(choose);
      picker = p.get();
      return p;
    };
    return s;
  }
  // The stored choice as a fresh run would read it from disk.
  std::string storedOnDisk() {
    rt::StoreRegistry fresh(dir_.path() / "stores");
    return fresh.open("localization")->getString("loc").value_or("");
  }
  void store(const std::string& code) {
    auto s = stores_->open("localization");
    s->set("loc", code);
    s->flush();
  }
  const std::filesystem::path& dir() const { return dir_.path(); }

 private:
  TempDir dir_;
  std::unique_ptr<rt::StoreRegistry> stores_;
};

// Chooses a language by its row (from 0) through the picker, as a player would.
inline void pick(LocalizationGAMETITLE& table, RecordingPicker& picker, std::size_t row) {
  picker.choose(table.languages().at(row));
}

// A text field as the art makes one: a box, a font size, some placeholder text.
inline std::shared_ptr<rt::TextField> artField(double w, double h, double size, double y = 100) {
  auto f = std::make_shared<rt::TextField>();
  f->setBoxSize(w, h);
  rt::TextFormat fmt;
  fmt.size = size;
  fmt.align = rt::TextAlign::Center;
  f->setDefaultTextFormat(fmt);
  f->setText("Text");
  f->y = y;
  return f;
}

}  // namespace sf::test
