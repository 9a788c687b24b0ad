/*
 * Loads the text of a chosen language and keeps text fields filled and fitted to it. The start
 * choice, a row number and a pick in the picker all end in changeLang, which stores the code,
 * fills the dictionary and then redraws. locText turns a key into text and hands it to writeInArea
 * for fitting; a caller with ready text uses writeInArea directly. Each path keeps its own list of
 * weak field references with a map of records, and a redraw takes its parameters from those
 * records. Languages have to be added before one can be chosen, and locText does nothing until one
 * is current.
 */
#include "localization/localization.hpp"

#include <algorithm>
#include <cmath>

#include "localization/device_language.hpp"
#include "localization/language_rows.hpp"
#include "localization/text_case.hpp"
#include "localization/text_fit.hpp"
#include "runtime/core/log.hpp"
#include "runtime/core/utf8.hpp"
#include "runtime/device/atomic_file.hpp"
#include "runtime/text/fonts.hpp"
#include "runtime/text/text_field.hpp"

namespace sf {
namespace {

void diagnostic(const std::string& message) {
  rt::log::write(LocalizationDictionary::errMsg, message);
}

// Compares owners, not pointers, so a reference still matches its field after that field is gone.
// Two empty references count as equal, which is why callers test expired() before they search.
bool sameField(const std::weak_ptr<rt::DisplayObject>& a,
               const std::weak_ptr<rt::DisplayObject>& b) {
  return !a.owner_before(b) && !b.owner_before(a);
}

template <class List>
auto findField(List& list, const std::weak_ptr<rt::DisplayObject>& ref) {
  return std::find_if(list.begin(), list.end(), [&](const auto& r) { return sameField(r, ref); });
}

// Forgets the fields that are gone, so a long session's lists hold only live fields (a weak
// reference would also keep the gone field's memory).
template <class List, class Params>
void dropGone(List& list, Params& params) {
  std::erase_if(list, [&](const auto& r) {
    if (!r.expired()) return false;
    // Expiry does not change a reference's owner order, so the map still finds the record of a
    // field that is gone.
    params.erase(r);
    return true;
  });
}

rt::TextField* textFieldOf(rt::DisplayObject& obj) {
  auto* tf = dynamic_cast<rt::TextField*>(&obj);
  if (!tf) diagnostic("not a text field: " + obj.name);
  return tf;
}

// Three formats are merged in turn, and 12 stands in when none of them gives a size.
double fontSize(const rt::TextField& field) {
  rt::TextFormat e = rt::TextField::builtInFormat();
  e.merge(field.defaultTextFormat());
  e.merge(field.getTextFormat());
  return e.size.value_or(12);
}

// a / d of the field's transform up to the stage.
double squeezeOf(const rt::DisplayObject& field) {
  // A zero d makes the quotient infinite or not a number; such a field counts as unsqueezed, so
  // the value can't spoil positions computed from it.
  rt::Matrix m = field.concatenatedMatrix();
  double r = m.a / m.d;
  return std::isfinite(r) ? r : 1;
}

}  // namespace

// A null store or an empty stored value leaves the choice to the device's language. The result is
// cut to two bytes and only a to z are raised, whatever the locale: a stored "en_us" becomes "EN",
// the form of the table's short codes.
std::string startLanguageCode(const rt::KeyValueStore* store, std::string_view deviceLanguage) {
  std::string code;
  if (store) code = store->getString(Localization::STORE_KEY).value_or("");
  if (code.empty()) code = twoLetterLanguage(deviceLanguage);
  if (code.size() > 2) code.resize(2);
  std::transform(code.begin(), code.end(), code.begin(), [](char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  });
  return code;
}

Localization::Localization(TableServices services, int columns, std::string layout)
    : services_(std::move(services)), _langSizeAdditive{{"SV", -2}, {"FR", -1}, {"PL", -1}} {
  // The picker is optional, so picker_ may stay null and is tested before use. Its callback holds
  // `this`, so this object must stay at its address as long as the picker can call back.
  if (services_.makePicker)
    picker_ = services_.makePicker(columns, layout,
                                   [this](const LocLanguage& l) { chooseFromPicker(l); });
  if (picker_) picker_->attach(*this);
}

std::shared_ptr<rt::DisplayObject> Localization::mcComboBox() {
  redrawTextFieldsText();
  auto sprite = picker_ ? picker_->INS() : nullptr;
  // The names in the picker are fitted again once it is on the display.
  if (sprite)
    sprite->addListener(rt::Event::ADDED_TO_STAGE,
                        rt::ListenerKey::of(this, &Localization::redrawAreas),
                        [this](rt::Event& e) {
                          // Reacts to the sprite's own arrival on the stage and ignores an event
                          // whose target is a child.
                          if (e.target() == e.currentTarget()) redrawAreas();
                        });
  return sprite;
}

void Localization::chooseRow(std::size_t row) {
  // Does not call languagePicked, so a table told to follow another one does not report a pick of
  // its own.
  if (row < _arrLang.size()) changeLang(_arrLang[row]);
}

Localization::~Localization() = default;

// ---- Languages and the choice ----

std::string Localization::readLanguageFile(const std::string& fileName) const {
  std::filesystem::path path = services_.langDir / fileName;
  rt::fileio::FileRead read = rt::fileio::readFile(path, kMaxLanguageFileBytes);
  if (read.status == rt::fileio::ReadStatus::Missing) {
    diagnostic("language file missing: " + path.string());
    return {};
  }
  if (read.status != rt::fileio::ReadStatus::Ok) {
    diagnostic("language file not read (" + read.error + "): " + path.string());
    return {};
  }
  // After decoding, the byte-order mark is one character at the front, so erasing one element
  // removes all of its bytes.
  std::u32string chars = rt::decodeUtf8(
      std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()));
  if (!chars.empty() && chars[0] == U'\uFEFF') chars.erase(0, 1);
  return rt::encodeUtf8(chars);
}

void Localization::addLanguage(const std::string& fileName, std::string iconLabel,
                               std::string short_, std::string long_, std::string tag) {
  // Growing a deque at its end leaves its elements where they are. _langNow and the address
  // comparison in chooseFromPicker rely on that; a vector could move the languages and leave the
  // pointer dangling.
  _arrLang.emplace_back(fileName, std::move(iconLabel), std::move(short_), std::move(long_),
                        std::move(tag));
  if (picker_) picker_->addLanguageButton(_arrLang.back());
}

void Localization::addLanguageRows(std::string_view filePrefix) {
  // Suffixes differ where short codes repeat: with the prefix "t_" the two "AR" rows read
  // "t_AR.txt" and "t_ARA.txt".
  for (const LanguageRow& row : kLanguageRows)
    addLanguage(std::string(filePrefix) + std::string(row.suffix) + ".txt",
                std::string(row.iconLabel), std::string(row.shortCode), std::string(row.longName),
                std::string(row.tag));
}

const std::string& Localization::languageText(const LocLanguage& language) const {
  // A failed read is kept too, as an empty string, so a missing file is tried and logged once and
  // not at each choice.
  if (!language.strFile) language.strFile = readLanguageFile(language.fileName);
  return *language.strFile;
}

void Localization::reserveDictionaryFile(const std::string& fileName) {
  reserveDictionary(readLanguageFile(fileName));
}

void Localization::loadCookiesOrUseOSlangOrSetDefault() {
  // Without this test front() below would be called on an empty list.
  if (_arrLang.empty()) return;
  if (services_.store && services_.store->has(STORE_KEY) &&
      services_.store->getString(STORE_KEY).value_or("").empty())
    diagnostic("the stored language is not a language name; the device's language decides");
  const std::string code = startLanguageCode(
      services_.store.get(), services_.deviceLanguage ? services_.deviceLanguage() : "");
  auto found = std::find_if(_arrLang.rbegin(), _arrLang.rend(),
                            [&](const LocLanguage& l) { return l.short_ == code; });
  changeLang(found != _arrLang.rend() ? *found : _arrLang.front());
}

void Localization::chooseFromPicker(const LocLanguage& language) {
  for (std::size_t row = 0; row < _arrLang.size(); ++row) {
    // Matched by address because short codes are not unique: "EN" and "AR" each belong to two
    // rows.
    if (&_arrLang[row] != &language) continue;
    changeLang(_arrLang[row]);
    // Reports the row after the change, so the listener finds this table already in the new
    // language.
    if (services_.languagePicked) services_.languagePicked(row);
    return;
  }
  diagnostic("not a language of this table: " + language.short_);
}

void Localization::changeLang(const LocLanguage& language) {
  // Keeps a pointer, so the argument must be an element of _arrLang. It is set first because the
  // redraw below reads it for the case rules and the size correction.
  _langNow = &language;
  // Every table of the game follows the same choice: the first to store it writes the file,
  // the others find it stored already.
  if (services_.store &&
      (services_.store->getString(STORE_KEY) != language.short_ || services_.store->dirty())) {
    services_.store->set(STORE_KEY, language.short_);
    services_.store->flush();
  }
  // The dictionary and the text engine's language are both set before the redraw, which looks up
  // keys and measures with the faces then in force. changeLangEvent comes last, when the fields
  // already show the new texts.
  parseAndFillDic(languageText(language));
  // Faces for Chinese, Japanese and Korean, and language-specific shaping, follow the table.
  if (services_.setsTextLanguage && !language.tag.empty()) rt::text::setLanguage(language.tag);
  redrawTextFieldsText();
  if (picker_) picker_->showChosen(language);
  if (changeLangEvent) changeLangEvent();
}

int Localization::sizeAdditive() const {
  if (!_langNow) return 0;
  auto it = _langSizeAdditive.find(_langNow->short_);
  return it == _langSizeAdditive.end() ? 0 : it->second;
}

// ---- Placement ----

void Localization::locText(rt::DisplayObject& field, std::string_view key, int lines, bool remember,
                           std::string_view caseOption, bool centre) {
  if (!_langNow) return;
  rt::TextField* tf = textFieldOf(field);
  if (!tf) return;
  // Art at size 20 gives 21 here, and writeInArea adds one more, so the fit starts from 22.
  int s0 = static_cast<int>(fontSize(*tf)) + 1;

  // A field not owned by a shared_ptr yields an empty reference, which could not be told from
  // another such field's.
  FieldRef ref = field.weak_from_this();
  bool listed = !ref.expired() && findField(_redrawList, ref) != _redrawList.end();
  // A field is recorded once, by its first remembered placement; one that cannot be
  // referred to later is placed but not recorded.
  if (listed || ref.expired())
    remember = false;
  else if (remember) {
    dropGone(_redrawList, _redrawListParam);
    _redrawList.push_back(ref);
  }

  std::string theKey(key), theCase(caseOption);
  int c = 0;
  if (remember) {
    // Taken before the fit and truncated to a whole number: y 100 and height 41 give 120. Later
    // placements reuse this value, so repeated redraws do not make the field drift.
    c = static_cast<int>(field.y + field.height() / 2);
    lines = std::clamp(lines, 1, 999);
    _redrawListParam[ref] = {theKey, c, lines, theCase, s0, centre};
  } else if (auto it = _redrawListParam.find(ref); !ref.expired() && it != _redrawListParam.end()) {
    // The record replaces the caller's arguments, which is what lets a redraw pass an empty key
    // and 0 lines.
    const PlacedText& p = it->second;
    theKey = p.key;
    c = p.centre;
    lines = p.lines;
    theCase = p.caseOption;
    s0 = p.startSize;
    centre = p.centreText;
  } else {
    c = static_cast<int>(field.y + field.height() / 2);
  }

  std::optional<std::string> found = getTxt(theKey);
  // A missing or empty translation shows up on screen as its key: "play" becomes "!!!play!!!".
  std::string text = found && !found->empty() ? *found : "!!!" + theKey + "!!!";
  text = loc::applyCase(text, theCase, _langNow->tag);
  // Passed as unlisted so the field does not enter the areas list as well, and without centring
  // because the next line centres on locText's own recorded line.
  writeInArea(field, text, lines, s0, false, false, true);
  // With centre 120, text height 30 and no squeeze, y becomes 120 - 15 - 2 = 103.
  if (centre) field.y = c - (tf->textHeight() * squeezeOf(field)) / 2 - 2;
}

void Localization::writeInArea(rt::DisplayObject& field, std::string_view text, int lines,
                               int start, bool centre, bool remember, bool unlisted) {
  rt::TextField* tf = textFieldOf(field);
  if (!tf) return;
  rt::TextFormat f = tf->getTextFormat();
  f.bold = true;
  double c = field.y + field.height() / 2;

  FieldRef ref = field.weak_from_this();
  bool listed = !ref.expired() && findField(_redrawListAreas, ref) != _redrawListAreas.end();
  // As with locText, only a remembered fit enters the list: a listed field without its
  // record could not be fitted again.
  if (listed || unlisted || ref.expired())
    remember = false;
  else if (remember) {
    dropGone(_redrawListAreas, _redrawListParamAreas);
    _redrawListAreas.push_back(ref);
  }

  int size = start == -1 ? static_cast<int>(fontSize(*tf)) + 1 : start + 1;
  int s1 = size;
  // For a field already recorded, lines, start size, centre line and centring come from the record
  // and not from the caller; redrawAreas depends on this when it passes 0 lines and -1.
  if (!remember) {
    if (auto it = _redrawListParamAreas.find(ref);
        !ref.expired() && it != _redrawListParamAreas.end()) {
      const FittedArea& a = it->second;
      c = a.centre;
      lines = a.lines;
      size = a.startSize;
      centre = a.centreText;
    }
  }
  // A start below -1 gives a negative size and falls back to 30. s1 was copied before this, so a
  // recorded negative size meets the same rule at each redraw.
  if (size < 0) size = 30;

  const double r = squeezeOf(field);
  const long percent = std::lround(r * 100);
  _dSclX = percent == 75 || percent == 80 ? 1.1 : 1;

  loc::FitResult fit = loc::fitText(*tf, f, text, size, lines, _dSclX);
  // The language correction comes after the fit: Swedish turns a fitted 20 into 18. The present
  // corrections only shrink, and the floor of 1 keeps a fitted 2 from becoming 0.
  f.size = std::max(1, fit.size + sizeAdditive());
  tf->setTextFormat(f);

  if (remember) {
    _redrawListParamAreas[ref] = {tf->text(), std::string(text), c, std::clamp(lines, 1, 999), s1,
                                  centre};
  }
  if (centre) field.y = c - (tf->textHeight() * r) / 2 - 2;
}

// ---- Redraws ----

void Localization::redrawTextFieldsText(rt::Event*) {
  // Runs backwards so that erasing an entry shifts only those already visited.
  for (std::size_t i = _redrawList.size(); i-- > 0;) {
    std::shared_ptr<rt::DisplayObject> field = _redrawList[i].lock();
    if (!field) {
      // The record must go before the list entry, because that entry is the key used to find it.
      _redrawListParam.erase(_redrawList[i]);
      _redrawList.erase(_redrawList.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    locText(*field, "", 0, false);
  }
  redrawAreas();
}

void Localization::redrawAreas() {
  for (std::size_t i = _redrawListAreas.size(); i-- > 0;) {
    // The locked pointer keeps the field alive while it is fitted. `rec` stays valid across
    // writeInArea, which adds no record for a listed field.
    std::shared_ptr<rt::DisplayObject> field = _redrawListAreas[i].lock();
    auto rec = _redrawListParamAreas.find(_redrawListAreas[i]);
    auto* tf = field ? dynamic_cast<rt::TextField*>(field.get()) : nullptr;
    if (!tf || rec == _redrawListParamAreas.end()) {
      if (rec != _redrawListParamAreas.end()) _redrawListParamAreas.erase(rec);
      _redrawListAreas.erase(_redrawListAreas.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // Fit the text as it was given, not with the breaks of the last fit, unless something
    // else has changed the field's text since.
    std::string text = tf->text();
    if (text == rec->second.text) text = rec->second.sourceText;
    writeInArea(*field, text, 0, -1);
    rec->second.text = tf->text();
  }
}

void Localization::redrawEveryNseconds(double seconds, int fps) {
  _redrawStack["RedrawEveryNSec"] = {0, static_cast<int>(seconds * fps), 999999999};
}

void Localization::removeTextFieldFromRedrawList(rt::DisplayObject& field) {
  // A placement made by locText stays remembered. After the removal, the next remembered
  // writeInArea on this field counts as its first and records new lines, size and centre.
  FieldRef ref = field.weak_from_this();
  if (ref.expired()) return;
  auto it = findField(_redrawListAreas, ref);
  if (it == _redrawListAreas.end()) return;
  _redrawListAreas.erase(it);
  _redrawListParamAreas.erase(ref);
}

}  // namespace sf
