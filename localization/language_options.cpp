#include "localization/language_options.hpp"

#include <cctype>

#include "localization/localization.hpp"
#include "runtime/core/log.hpp"
#include "runtime/device/device.hpp"

namespace sf {
namespace {

bool alpha(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool alnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

}  // namespace

bool isLanguageCode(std::string_view code) {
  std::size_t i = 0;
  while (i < code.size() && alpha(code[i])) ++i;
  if (i < 2 || i > 3) return false;
  while (i < code.size()) {
    if (code[i] != '-' && code[i] != '_') return false;
    std::size_t start = ++i;
    while (i < code.size() && alnum(code[i])) ++i;
    if (i == start || i - start > 8) return false;
  }
  return true;
}

bool applyLanguageOptions(rt::DeviceServices& device, const std::optional<std::string>& lang,
                          bool resetLanguage) {
  if (resetLanguage) {
    auto store = device.stores().open(Localization::STORE_NAME);
    store->remove(Localization::STORE_KEY);
    store->flush();
  }
  if (!lang) return true;
  if (!isLanguageCode(*lang)) {
    rt::log::write(LocalizationDictionary::errMsg, "--lang ignored, not a language code");
    return false;
  }
  device.facts().language = *lang;
  return true;
}

}  // namespace sf
