#include "localization/device_language.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace sf {
namespace {

// ISO 639-2 (terminology and bibliographic forms) and the ISO 639-3 individual languages
// that devices report, for every language that has an ISO 639-1 code among the game's.
// Languages outside the game's rows cannot match anyway and are left out.
constexpr std::array<std::pair<std::string_view, std::string_view>, 32> kThreeToTwo{{
    {"ara", "ar"}, {"arb", "ar"}, {"ces", "cs"}, {"chi", "zh"}, {"cmn", "zh"}, {"cze", "cs"},
    {"dan", "da"}, {"deu", "de"}, {"dut", "nl"}, {"eng", "en"}, {"fin", "fi"}, {"fra", "fr"},
    {"fre", "fr"}, {"ger", "de"}, {"hin", "hi"}, {"hun", "hu"}, {"ita", "it"}, {"jpn", "ja"},
    {"kor", "ko"}, {"may", "ms"}, {"msa", "ms"}, {"nld", "nl"}, {"nob", "nb"}, {"pol", "pl"},
    {"por", "pt"}, {"rus", "ru"}, {"spa", "es"}, {"swe", "sv"}, {"tha", "th"}, {"tur", "tr"},
    {"zho", "zh"}, {"zsm", "ms"},
}};

}  // namespace

std::string twoLetterLanguage(std::string_view deviceCode) {
  std::size_t end = 0;
  while (end < deviceCode.size() && std::isalpha(static_cast<unsigned char>(deviceCode[end])))
    ++end;
  std::string primary(deviceCode.substr(0, end));
  for (char& c : primary) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (primary.size() == 3) {
    auto it = std::find_if(kThreeToTwo.begin(), kThreeToTwo.end(),
                           [&](const auto& p) { return p.first == primary; });
    primary = it == kThreeToTwo.end() ? "" : std::string(it->second);
  } else if (primary.size() != 2) {
    primary.clear();
  }
  for (char& c : primary) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return primary;
}

}  // namespace sf
