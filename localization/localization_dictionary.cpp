/*
 * Turns a language file's text into the key-to-text map and answers lookups, passing a miss on to
 * a second table of the same class. Filling clears the map first, so a table holds one file's
 * entries at a time. The key check compares the map with a list and only logs. Parsing works on
 * decoded code points, so limits and lengths count characters, not bytes.
 */
#include "localization/localization_dictionary.hpp"

#include <algorithm>
#include <set>

#include "runtime/core/log.hpp"
#include "runtime/core/utf8.hpp"

namespace sf {
namespace {

void diagnostic(const std::string& message) {
  rt::log::write(LocalizationDictionary::errMsg, message);
}

}  // namespace

void LocalizationDictionary::parseAndFillDic(std::string_view text) {
  _dic.clear();
  std::u32string chars = rt::decodeUtf8(text);
  std::size_t begin = chars.empty() || chars[0] != U'\uFEFF' ? 0 : 1;
  int lineNumber = 0;
  // "<=" also visits the piece after the last LF; it is empty when the text ends in LF, and the
  // length test skips it. At the last piece `end` is chars.size(), so `begin` becomes one more and
  // the loop stops.
  while (begin <= chars.size()) {
    std::size_t end = chars.find(U'\n', begin);
    if (end == std::u32string::npos) end = chars.size();
    std::u32string_view line(chars.data() + begin, end - begin);
    ++lineNumber;
    begin = end + 1;
    if (line.size() <= 4 || line[0] == U'/' || line[0] == U' ') continue;
    std::size_t eq = line.find(U'=');
    if (eq == std::u32string_view::npos) {
      std::string message = "sign '=' not exist in line:";
      message += std::to_string(lineNumber);
      diagnostic(message);
      continue;
    }
    // The line's last character is its CR; when "=" is that last character there is no value.
    const std::size_t length = eq + 1 < line.size() ? line.size() - eq - 2 : 0;
    if (length > kMaxTextChars) {
      std::string message = "text too long in line:";
      message += std::to_string(lineNumber);
      message += " (";
      message += std::to_string(length);
      message += " characters, at most ";
      message += std::to_string(kMaxTextChars);
      message += "); left out";
      diagnostic(message);
      continue;
    }
    // For "KEY=Hi" plus CR the size is 7 and `eq` is 3, so the length is 2 and the value "Hi". The
    // last entry of a file needs its CR too.
    std::u32string value(line.substr(eq + 1, length));
    std::replace(value.begin(), value.end(), U'\\', U'\n');
    _dic[rt::encodeUtf8(line.substr(0, eq))] = rt::encodeUtf8(value);
  }
}

std::optional<std::string> LocalizationDictionary::getTxt(std::string_view key) const {
  auto it = _dic.find(key);
  if (it != _dic.end() && !it->second.empty()) return it->second;
  diagnostic("::getTxt text is absent: " + std::string(key));
  // The diagnostic is written even when the fallback then has the text, and the fallback logs its
  // own miss. Its answer is final: a key it lacks gives none, even if this table holds an empty
  // text.
  if (_reserveDictionary) return _reserveDictionary->getTxt(key);
  if (it == _dic.end()) return std::nullopt;
  return it->second;
}

void LocalizationDictionary::checkForError(const std::vector<std::string>& keys) const {
  for (std::size_t i = keys.size(); i-- > 0;) {
    auto first = std::find(keys.begin(), keys.end(), keys[i]);
    // `first` is the earliest occurrence, so only later copies are logged: for A, B, A index 2
    // finds 0 and is reported, while index 0 finds itself.
    if (static_cast<std::size_t>(first - keys.begin()) < i)
      diagnostic("same constant value: " + *first + " " + keys[i]);
  }
  for (std::size_t i = keys.size(); i-- > 0;) {
    auto it = _dic.find(keys[i]);
    if (it == _dic.end() || it->second.empty()) diagnostic("text absent for constant: " + keys[i]);
  }
  std::set<std::string_view> listed(keys.begin(), keys.end());
  for (const auto& [key, text] : _dic)
    if (!listed.count(key)) diagnostic("useless text: " + key);
}

void LocalizationDictionary::reserveDictionary(std::string_view fileText) {
  // The object is made once and refilled, so a pointer from fallback() stays valid when another
  // file is loaded.
  if (!_reserveDictionary) _reserveDictionary = std::make_unique<LocalizationDictionary>();
  _reserveDictionary->parseAndFillDic(fileText);
}

}  // namespace sf
