/*
 * Settles which language a run starts in. applyLanguageOptions() changes the inputs, the stored
 * choice and the device facts' language, while startLanguageTag() only reads them and turns the
 * resulting code into a row's tag, so the options must be applied first to count.
 */
#include "localization/language_options.hpp"

#include <algorithm>

#include "localization/language_rows.hpp"
#include "localization/localization.hpp"
#include "runtime/core/log.hpp"
#include "runtime/device/device.hpp"

namespace sf {

bool applyLanguageOptions(rt::DeviceServices& device, const std::optional<std::string>& lang,
                          bool resetLanguage) {
  // Done before the language value is looked at, so the reset stands even when that value is
  // rejected.
  if (resetLanguage) {
    auto store = device.stores().open(Localization::STORE_NAME);
    store->remove(Localization::STORE_KEY);
    store->flush();
  }
  if (!lang) return true;
  // The same reading as the device layer's, so what is logged is what applies.
  const std::optional<std::string> code = rt::DeviceFacts::languageFromLocale(*lang);
  if (!code) {
    rt::log::write(LocalizationDictionary::errMsg, "--lang ignored, not a language code");
    return false;
  }
  device.facts().language = *code;
  return true;
}

std::string startLanguageTag(rt::DeviceServices& device) {
  const auto store = device.stores().open(Localization::STORE_NAME);
  const std::string code = startLanguageCode(store.get(), device.facts().language);
  // Searched from the end, as the table does.
  auto found = std::find_if(kLanguageRows.rbegin(), kLanguageRows.rend(),
                            [&](const LanguageRow& r) { return r.shortCode == code; });
  // A code that no row carries gives the first row's tag.
  return std::string(found != kLanguageRows.rend() ? found->tag : kLanguageRows.front().tag);
}

}  // namespace sf
