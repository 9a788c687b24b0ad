#pragma once
// The 27 languages of the game's table, in the order the table adds them. The order matters:
// the choice at start searches from the end, so "EN" finds row 2 and "AR" row 19. The
// publisher service's table has the same rows with its own files. The Polish name is the
// language's own ("język polski"; the list the rows came from had lost its last letter).
#include <array>
#include <string_view>

namespace sf {

struct LanguageRow {
  std::string_view suffix;     // file name suffix
  std::string_view iconLabel;  // flag frame label
  std::string_view shortCode;
  std::string_view longName;
  std::string_view tag;  // BCP 47
};

inline constexpr std::array<LanguageRow, 27> kLanguageRows{{
    {"EN", "en_us", "EN", "english", "en-US"}, {"UK", "en_uk", "EN", "english", "en-GB"},
    {"RU", "ru", "RU", "русский", "ru"},       {"FR", "fr", "FR", "français", "fr"},
    {"AR", "es_ar", "AR", "español", "es-AR"}, {"MX", "es_mx", "MX", "español", "es-MX"},
    {"BR", "br", "BR", "português", "pt-BR"},  {"PT", "pt", "PT", "português", "pt-PT"},
    {"NL", "nl", "NL", "nederlands", "nl"},    {"ZH", "zh", "ZH", "中文", "zh-CN"},
    {"DE", "de", "DE", "deutsch", "de"},       {"ES", "es", "ES", "español", "es"},
    {"IT", "it", "IT", "italiano", "it"},      {"JA", "ja", "JA", "日本語", "ja"},
    {"PL", "pl", "PL", "język polski", "pl"},  {"SV", "sv", "SV", "svenska", "sv"},
    {"TR", "tr", "TR", "türkçe", "tr"},        {"KO", "ko", "KO", "한국어", "ko"},
    {"ARA", "ar", "AR", "العربية", "ar"},      {"MS", "ms", "MS", "bahasa Melayu", "ms"},
    {"TH", "th", "TH", "ไทย", "th"},           {"DA", "da", "DA", "dansk", "da"},
    {"FI", "fi", "FI", "suomi", "fi"},         {"HU", "hu", "HU", "magyar", "hu"},
    {"NB", "nb", "NB", "norsk bokmål", "nb"},  {"HI", "hi", "HI", "हिन्दी, हिंदी", "hi"},
    {"CS", "cs", "CS", "čeština", "cs"},
}};

}  // namespace sf
