#pragma once
// The command line's language options:
//   --lang XX          the device's language for this run ("de", "pt-BR", "ar"), also as a
//                      locale name ("de_DE.UTF-8"), read as the device layer reads LANG
//   --reset-language   forget the stored choice, so the device's language decides again
// Without --reset-language a stored choice still wins over --lang, as over any device
// language. Call before the first string table is made.
#include <optional>
#include <string>

namespace rt {
class DeviceServices;
}

namespace sf {

// Returns false (and logs) for a malformed --lang value, which is then ignored.
bool applyLanguageOptions(rt::DeviceServices& device, const std::optional<std::string>& lang,
                          bool resetLanguage);

// The language tag ("en-GB") of the row the game's table will choose at start, from the stored
// choice or the device's language, as that table chooses it.
std::string startLanguageTag(rt::DeviceServices& device);

}  // namespace sf
