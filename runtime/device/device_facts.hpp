#pragma once
// What the game may ask about the device: language, manufacturer, screen, store.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

struct Config;
struct DeviceArgs;

struct DeviceFacts {
  // A two- or three-letter lowercase language code, optionally "-" and an uppercase region
  // ("de", "pt-BR"). "en" when nothing better is known.
  std::string language = "en";
  std::string manufacturer;
  int screenHeightPx = 768;
  double screenDiagonalInches = 10.1;
  // "playstore", "appstore", "samsung" or "amazon".
  std::string market = "playstore";

  // The tablet test: a diagonal of 7 inches or more.
  bool isTablet() const { return screenDiagonalInches >= 7.0; }
  // The front end tells the real screen once it knows it.
  void setScreen(int heightPx, double diagonalInches);

  using Getenv = std::function<const char*(const char*)>;

  // Language from the locale (LC_ALL, then LC_MESSAGES, then LANG), overridden by the
  // configuration's language and then by --lang. Manufacturer: configuration, else the
  // operating system's name. Screen: configuration until the front end measures it.
  static DeviceFacts detect(const Config& config, const DeviceArgs& args, const Getenv& getenv);
  static DeviceFacts detect(const Config& config, const DeviceArgs& args);

  // "de_DE.UTF-8@euro" -> "de-DE"; nullopt for "C", "POSIX", empty or malformed values.
  static std::optional<std::string> languageFromLocale(std::string_view locale);
};

}  // namespace rt
