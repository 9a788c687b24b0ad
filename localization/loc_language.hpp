#pragma once
// One language of a string table.
#include <optional>
#include <string>

namespace sf {

struct LocLanguage {
  // `short` and `long` are C++ keywords, hence the trailing underscores.
  LocLanguage(std::string fileName, std::string iconLabel, std::string short_, std::string long_,
              std::string tag = {})
      : fileName(std::move(fileName)),
        iconLabel(std::move(iconLabel)),
        short_(std::move(short_)),
        long_(std::move(long_)),
        tag(std::move(tag)) {}

  // The language file in the table's folder. Its text is read when the language is first
  // chosen (Localization::languageText), so a start reads only the language it shows.
  std::string fileName;
  std::string iconLabel;  // frame label of the language's flag in the picker
  std::string short_;     // two-letter code: the stored choice and the device-language match
  std::string long_;      // the language's name as the picker shows it
  // BCP 47 tag for case rules (Turkish dotted i) and for the faces the text engine picks.
  std::string tag;
  // The whole text of the file once read (empty when it could not be read).
  mutable std::optional<std::string> strFile;
};

}  // namespace sf
