/*
 * Gathers the device facts from the environment, the configuration and the command line. For the
 * language, detect starts from the default and lets each later source overwrite the earlier one.
 * The locale, the configured language and --lang all pass through languageFromLocale, so the
 * result has one form whichever source wins.
 */
#include "runtime/device/device_facts.hpp"

#include <sys/utsname.h>

#include <cctype>
#include <cstdlib>

#include "runtime/core/log.hpp"
#include "runtime/device/command_line.hpp"
#include "runtime/device/config.hpp"

namespace rt {
namespace {

// An empty text passes, so callers check the length first. The cast matters because isalpha is
// undefined for negative char values.
bool allAlpha(std::string_view s) {
  for (char c : s)
    if (!std::isalpha(static_cast<unsigned char>(c))) return false;
  return true;
}

std::string cased(std::string_view s, bool upper) {
  std::string out(s);
  for (auto& c : out)
    c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                : std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string systemName() {
  utsname u{};
  if (::uname(&u) == 0 && u.sysname[0]) return u.sysname;
  return "unknown";
}

}  // namespace

void DeviceFacts::setScreen(int heightPx, double diagonalInches) {
  // Zero or less keeps the present value, so a caller that knows only one of the two measures can
  // pass 0 for the other.
  if (heightPx > 0) screenHeightPx = heightPx;
  if (diagonalInches > 0) screenDiagonalInches = diagonalInches;
}

std::optional<std::string> DeviceFacts::languageFromLocale(std::string_view locale) {
  // Cuts off the encoding and the modifier: "pt_BR.UTF-8" becomes "pt_BR", and without "." or "@"
  // the whole text stays.
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (locale.empty() || locale == "C" || locale == "POSIX") return std::nullopt;
  const std::size_t sep = locale.find_first_of("_-");
  const std::string_view lang = locale.substr(0, sep);
  if (lang.size() < 2 || lang.size() > 3 || !allAlpha(lang)) return std::nullopt;
  std::string out = cased(lang, false);
  if (sep != std::string_view::npos) {
    const std::string_view region = locale.substr(sep + 1);
    const bool letters = region.size() >= 2 && region.size() <= 3 && allAlpha(region);
    // Numeric regions such as "419" are kept as they are.
    const bool digits = region.size() == 3 && std::isdigit(static_cast<unsigned char>(region[0]));
    // A region of another shape is dropped and the language kept: "zh-Hans-CN" has the region
    // "Hans-CN", 7 characters long, and gives "zh".
    if (letters || digits) {
      out.push_back('-');
      out.append(cased(region, true));
    }
  }
  return out;
}

DeviceFacts DeviceFacts::detect(const Config& config, const DeviceArgs& args,
                                const Getenv& getenv) {
  DeviceFacts f;
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = getenv(var);
    if (!v || !*v) continue;
    // "C" or a malformed value leaves "en", and the search still ends here: with LC_ALL=C, a LANG
    // of "de_DE" is not looked at.
    if (auto lang = languageFromLocale(v)) f.language = *lang;
    break;  // the first one set decides, as for the C library
  }
  // A value that does not parse is logged and the language found so far stays. An empty one is
  // skipped without a message.
  auto override = [&](const std::string& value, const char* from) {
    if (value.empty()) return;
    if (auto lang = languageFromLocale(value))
      f.language = *lang;
    else
      log::write("[device] ", std::string(from) + " language is not a language code; ignored");
  };
  override(config.language, "the configured");
  if (args.language) override(*args.language, "the --lang");

  f.manufacturer = config.manufacturer.empty() ? systemName() : config.manufacturer;
  f.screenHeightPx = config.screenHeightPx;
  f.screenDiagonalInches = config.screenDiagonalInches;
  f.market = config.market;
  return f;
}

DeviceFacts DeviceFacts::detect(const Config& config, const DeviceArgs& args) {
  return detect(config, args, [](const char* name) -> const char* { return std::getenv(name); });
}

}  // namespace rt
