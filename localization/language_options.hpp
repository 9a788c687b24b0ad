#pragma once
// The command line's language options:
//   --lang XX          the device's language for this run ("de", "pt-BR", "ar")
//   --reset-language   forget the stored choice, so the device's language decides again
// Without --reset-language a stored choice still wins over --lang, as over any device
// language. Call before the first string table is made.
#include <optional>
#include <string>
#include <string_view>

namespace rt {
class DeviceServices;
}

namespace sf {

// A language code as --lang takes it: 2 or 3 letters, then optional "-" or "_" parts of
// letters and digits.
bool isLanguageCode(std::string_view code);

// Returns false (and logs) for a malformed --lang value, which is then ignored.
bool applyLanguageOptions(rt::DeviceServices& device, const std::optional<std::string>& lang,
                          bool resetLanguage);

}  // namespace sf
