#pragma once
// A string table with its languages, the choice of language, and the placement of texts
// into text fields.
//
// Languages are added in order; at start the table takes the stored choice (store
// "localization", key "loc"), else the device's language cut to two capitals, searched from
// the last language to the first, else the first language. Every change of language is
// stored at once (a choice already stored is not written again), re-places every text placed
// so far and calls changeLangEvent. A language's file is read when it is first chosen.
//
// Placement shrinks a text point by point, wrapping at spaces, until it fits the field's box
// and a number of lines; every fitted text is bold. Placed fields are remembered (without
// being owned) so that a change of language can place them again; a field that is gone is
// dropped at the next redraw.
#include <array>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "localization/loc_language.hpp"
#include "localization/localization_dictionary.hpp"
#include "localization/table_services.hpp"
#include "runtime/core/display_object.hpp"
#include "runtime/core/events.hpp"

namespace rt {
class TextField;
}

namespace sf {

class Localization : public LocalizationDictionary {
 public:
  static constexpr const char* CASE_UP = "caseUp";
  static constexpr const char* CASE_LOW = "caseLow";
  static constexpr const char* CASE_NO = "caseNo";
  static constexpr const char* CASE_UP_FIRST_ALL = "caseUpFirstAll";
  static constexpr const char* CASE_UP_FIRST = "caseUpFirst";
  static constexpr const char* MENU_ALIGNMENT_LEFT = "menuAlignmentLeft";
  static constexpr const char* MENU_ALIGNMENT_CENTER = "menuAlignmentCenter";
  static constexpr int WIDTH_MARGIN = 0;
  static constexpr const char* STORE_NAME = "localization";
  static constexpr const char* STORE_KEY = "loc";
  // Far above any translation (the largest shipped file is under 5 kB).
  static constexpr std::size_t kMaxLanguageFileBytes = 1u << 20;

  explicit Localization(TableServices services, int columns = 3,
                        std::string layout = MENU_ALIGNMENT_CENTER);
  ~Localization() override;

  // Called without arguments after every change of language.
  std::function<void()> changeLangEvent;

  // The choice at start (and whenever a table should follow the stored choice again).
  void loadCookiesOrUseOSlangOrSetDefault();
  // Makes the language of that row (from 0, in the order added) current, as a pick in
  // another table's picker does; out of range does nothing.
  void chooseRow(std::size_t row);
  // Redraws every placed text, then returns the picker to put on the display (or null).
  std::shared_ptr<rt::DisplayObject> mcComboBox();

  // Places the key's text of the current language into a text field. The first placement
  // of a field fixes its key, lines, case, start size (one above the art's) and centre line;
  // later calls on the same field re-place it from those and ignore their own.
  void locText(rt::DisplayObject& field, std::string_view key, int lines = 3, bool remember = true,
               std::string_view caseOption = CASE_NO, bool centre = true);
  void lcTxt(rt::DisplayObject& field, std::string_view key, int lines = 3,
             std::string_view caseOption = CASE_NO) {
    locText(field, key, lines, true, caseOption, true);
  }
  // Fits a given text into a field; start -1 starts at the field's own size.
  void writeInArea(rt::DisplayObject& field, std::string_view text, int lines = 1, int start = -1,
                   bool centre = true, bool remember = true, bool unlisted = false);

  // Places every locText field again in the current language, then redrawAreas().
  void redrawTextFieldsText(rt::Event* event = nullptr);
  // Fits every kept writeInArea field again.
  void redrawAreas();
  // Records a periodic-redraw request (nothing acts on it).
  void redrawEveryNseconds(double seconds, int fps = 30);
  // Takes a field out of the fitted areas, if it is there.
  void removeTextFieldFromRedrawList(rt::DisplayObject& field);

  // ---- State, for the picker, the shell and tests ----
  const std::deque<LocLanguage>& languages() const { return _arrLang; }
  const LocLanguage* langNow() const { return _langNow; }
  // The language file's text without its byte-order mark, read on first use.
  const std::string& languageText(const LocLanguage& language) const;
  int sizeAdditive() const;
  double dSclX() const { return _dSclX; }
  LanguagePicker* picker() const { return picker_.get(); }
  std::size_t placedCount() const { return _redrawList.size(); }
  std::size_t areaCount() const { return _redrawListAreas.size(); }
  const std::map<std::string, std::array<int, 3>, std::less<>>& redrawStack() const {
    return _redrawStack;
  }

 protected:
  // Appends a language whose file (in the table's folder) is read when it is first chosen.
  void addLanguage(const std::string& fileName, std::string iconLabel, std::string short_,
                   std::string long_, std::string tag = {});
  // The 27 rows of the game's language list, from files named prefix + suffix + ".txt".
  void addLanguageRows(std::string_view filePrefix);
  // Makes the file of that name (in the table's folder) the fallback.
  void reserveDictionaryFile(const std::string& fileName);
  // A language file's text, without its byte-order mark; empty (and logged) when missing, not a
  // regular file, or over kMaxLanguageFileBytes.
  std::string readLanguageFile(const std::string& fileName) const;

 private:
  using FieldRef = std::weak_ptr<rt::DisplayObject>;
  struct PlacedText {
    std::string key;
    int centre;
    int lines;
    std::string caseOption;
    int startSize;
    bool centreText;
  };
  struct FittedArea {
    std::string text;        // as fitted
    std::string sourceText;  // as given, before any break was added
    double centre;
    int lines;
    int startSize;
    bool centreText;
  };

  void changeLang(const LocLanguage& language);
  void chooseFromPicker(const LocLanguage& language);

  TableServices services_;
  std::unique_ptr<LanguagePicker> picker_;

  std::deque<LocLanguage> _arrLang;
  const LocLanguage* _langNow = nullptr;
  std::vector<FieldRef> _redrawList;
  std::map<FieldRef, PlacedText, std::owner_less<>> _redrawListParam;
  std::vector<FieldRef> _redrawListAreas;
  std::map<FieldRef, FittedArea, std::owner_less<>> _redrawListParamAreas;
  std::map<std::string, int, std::less<>> _langSizeAdditive;
  double _dSclX = 1;
  std::map<std::string, std::array<int, 3>, std::less<>> _redrawStack;
};

// The short code the choice at start looks for ("EN"): the stored choice, else the device's
// language, in capitals.
std::string startLanguageCode(const rt::KeyValueStore* store, std::string_view deviceLanguage);

}  // namespace sf
