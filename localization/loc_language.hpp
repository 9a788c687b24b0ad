#pragma once
// One language of a string table.
#include <string>

namespace sf {

struct LocLanguage {
  // `short` and `long` are C++ keywords, hence the trailing underscores.
  LocLanguage(std::string strFile, std::string iconLabel, std::string short_, std::string long_,
              std::string tag = {})
      : strFile(std::move(strFile)),
        iconLabel(std::move(iconLabel)),
        short_(std::move(short_)),
        long_(std::move(long_)),
        tag(std::move(tag)) {}

  std::string strFile;    // the whole text of the language file
  std::string iconLabel;  // frame label of the language's flag in the picker
  std::string short_;     // two-letter code: the stored choice and the device-language match
  std::string long_;      // the language's name as the picker shows it
  // BCP 47 tag for case rules (Turkish dotted i) and for the faces the text engine picks.
  std::string tag;
};

}  // namespace sf
