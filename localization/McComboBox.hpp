#pragma once
// The language picker: the current language's flag and name; while the pointer is over it a
// pop-up of one button per language (flag and name) fades in above it, and a click on a
// button makes that language current in the owning table.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "localization/loc_language.hpp"
#include "localization/table_services.hpp"
#include "runtime/art/bound.hpp"
#include "runtime/core/events.hpp"
#include "runtime/core/input.hpp"
#include "runtime/gfx/shape.hpp"

namespace sf {

class McComboBox : public rt::art::Clip {
 public:
  static constexpr const char* SYMBOL = "LocComboBoxMc";
  static constexpr const char* BUTTON_SYMBOL = "LocBtnMc";
  static constexpr const char* MISSING_FLAG = "gg";

  McComboBox(const rt::art::Library& art, std::function<void(const LocLanguage&)> eventChangeLang,
             int flagColumnNum = 3, std::string alignment = "menuAlignmentCenter");
  ~McComboBox() override;

  void setTable(Localization& table) { _loc = &table; }
  void addLang(const LocLanguage& lang);
  void redrawChosenLang(const LocLanguage& lang);
  // Null while fewer than two languages are added, else the picker itself.
  std::shared_ptr<McComboBox> INS();

  // ---- State, for tests ----
  const rt::SpritePtr& selectPopUp() const { return _selectPopUp; }
  const std::vector<rt::AnimatedSpritePtr>& buttons() const { return _arrBtn; }
  bool popUpShow() const { return _selectPopUpShow; }

 private:
  void tick();
  void onAdded(rt::Event&);
  void onRemoved(rt::Event&);
  void over(rt::MouseEvent&) { _selectPopUpShow = true; }
  void out(rt::MouseEvent&) { _selectPopUpShow = false; }
  void choose(const LocLanguage& lang);
  void fitBridge();
  // Whether row i's name can be laid out without a face's first cost; if not, does one step
  // of making its faces ready.
  bool faceReady(std::size_t i);
  // Writes the names of the rows up to `end` that still lack theirs.
  void writeNames(std::size_t end);

  Localization* _loc = nullptr;
  std::function<void(const LocLanguage&)> _eventChangeLang;
  int _flagColumnNum;
  std::string _alignment;
  rt::SpritePtr _selectPopUp;
  rt::ShapePtr bridge_;  // the pop-up's hit area, gap to the picker included
  bool _selectPopUpShow = false;
  std::vector<rt::AnimatedSpritePtr> _arrBtn;
  std::vector<const LocLanguage*> langs_;
  // Rows whose name is still to be written: fitting 27 names in their scripts would cost the
  // first frame tens of milliseconds, so they are written one a frame from the frame they
  // are added on, and all that remain before the pop-up first shows. A row whose script's
  // face is new waits for frames that each make one step of that face ready.
  std::vector<std::size_t> unnamed_;
  rt::Subscription naming_;
};

// The table's view of a McComboBox.
class McComboBoxPicker : public LanguagePicker {
 public:
  explicit McComboBoxPicker(std::shared_ptr<McComboBox> box) : box_(std::move(box)) {}
  void addLanguageButton(const LocLanguage& language) override { box_->addLang(language); }
  void showChosen(const LocLanguage& language) override { box_->redrawChosenLang(language); }
  void attach(Localization& table) override { box_->setTable(table); }
  std::shared_ptr<rt::DisplayObject> INS() override { return box_->INS(); }
  const std::shared_ptr<McComboBox>& box() const { return box_; }

 private:
  std::shared_ptr<McComboBox> box_;
};

}  // namespace sf
