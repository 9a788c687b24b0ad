#pragma once
// The two-letter code of a device's language ("de" in "de_DE.UTF-8", "pt" in "pt-BR"), in
// capitals, for the match against the languages' short codes. A three-letter code ("deu",
// "fil") is mapped through ISO 639 to its two-letter code where one exists; one without
// ("fil", "kok", "arn") gives the empty code, which matches no language (so English is
// chosen), rather than being cut to an unrelated language ("fil" to Finnish).
#include <string>
#include <string_view>

namespace sf {

std::string twoLetterLanguage(std::string_view deviceCode);

}  // namespace sf
