#pragma once
// A string table: parses one language file into a map from key to text, and looks keys up
// with a fallback table (the English file) behind it.
//
// File format: UTF-8, a byte-order mark first, lines ending in CR LF. The text is split at
// every LF; a line of 4 characters or fewer (its CR counted), or starting with "/" or a space,
// is skipped. Every other line is KEY=VALUE: the key is everything before the first "=", the
// value everything after it without the line's last character (the CR); a backslash in the
// value is a line break. A later entry of the same key replaces the earlier one. A value over
// kMaxTextChars characters is logged and left out (the fitting lays a text out per character).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sf {

class LocalizationDictionary {
 public:
  // Prefix of every diagnostic line of the string tables.
  static constexpr const char* errMsg = "[!!!LOCALISATION ERROR!!!] ";
  // Characters in one text; the longest real one is under 200.
  static constexpr std::size_t kMaxTextChars = 4000;

  LocalizationDictionary() = default;
  virtual ~LocalizationDictionary() = default;
  LocalizationDictionary(const LocalizationDictionary&) = delete;
  LocalizationDictionary& operator=(const LocalizationDictionary&) = delete;

  // The current language's non-empty text; else (after a diagnostic line) the fallback
  // table's answer; without a fallback, what this table holds: none for a missing key, the
  // empty text for an empty value.
  std::optional<std::string> getTxt(std::string_view key) const;

  // The current language's entries.
  const std::map<std::string, std::string, std::less<>>& dic() const { return _dic; }
  // The fallback table, null until one is set.
  const LocalizationDictionary* fallback() const { return _reserveDictionary.get(); }

 protected:
  // Empties the table and fills it from a language file's text.
  void parseAndFillDic(std::string_view text);
  // Logs keys that occur twice in `keys`, keys without text here, and texts whose key is not
  // in `keys`.
  void checkForError(const std::vector<std::string>& keys) const;
  // Makes the fallback table on first use and fills it from a language file's text,
  // replacing what it held.
  void reserveDictionary(std::string_view fileText);

  std::map<std::string, std::string, std::less<>> _dic;
  std::unique_ptr<LocalizationDictionary> _reserveDictionary;
};

}  // namespace sf
