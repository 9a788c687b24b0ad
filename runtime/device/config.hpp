#pragma once
// The configuration file (config/sugarfrost.json): the values the game is given at start-up and
// never shows (the service's game key, ad units, the interstitial network's app id and
// signature), the service hosts, which platform stand-ins are on, and a few device settings.
//
// A missing file, a value of the wrong type or form, or an unknown setting is logged
// ("[config] ", never with a value) and the built-in default is kept. Loading registers the
// secret values with secrets::add, so they are masked wherever the device layer logs.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/device/json.hpp"

namespace rt {

struct Config {
  // The publisher service: 32 lowercase hex digits, and the request and image hosts, each an
  // http(s) address ending in "/" (the service's paths are appended to them).
  std::string gameKey;
  std::string lumaroRequestHost = "http://127.0.0.1:8765/lumaro/";
  std::string lumaroImageHost = "http://127.0.0.1:8765/lumaro/";
  // The privacy endpoints' host, also ending in "/".
  std::string privacyHost = "http://127.0.0.1:8765/privacy/";
  // Ad units: a text prefix, a 16-digit publisher number, "/", a 10-digit unit number.
  std::string bannerAdUnit;
  std::string interstitialAdUnit;
  // The ad client's child-directed treatment; the players are children.
  bool childDirected = true;
  // A grown-up check in front of every page outside the game.
  bool parentalGate = true;
  // The interstitial network: app id (24 lowercase hex), signature (40 lowercase hex).
  std::string interstitialNetworkAppId;
  std::string interstitialNetworkSignature;
  // Platform stand-ins by name ("adClient", "interstitialNetwork", "ratingDialog", "deviceId").
  std::map<std::string, bool, std::less<>> standIns;
  // How the stand-ins behave (load delays, faults, pages they open); read by platform/.
  json standInPlan = json::object();
  bool motionInput = true;
  // Pointer gestures in place of tilting and shaking.
  bool motionAlternatives = true;
  // Overrides the locale's language when not empty ("--lang" overrides this).
  std::string language;
  // "playstore", "appstore", "samsung" or "amazon".
  std::string market = "playstore";
  std::vector<std::string> openUrlSchemes = {"http",      "https",       "market",
                                             "itms-apps", "samsungapps", "amzn"};
  // Used when neither --data-dir nor SUGARFROST_DATA_DIR is given; empty: the default folder.
  std::string dataDir;
  bool documentsWritable = true;
  // Device facts where the front end cannot measure them (headless runs).
  std::string manufacturer;
  int screenHeightPx = 768;
  double screenDiagonalInches = 10.1;

  // Where the values came from (empty: built-in defaults only).
  std::filesystem::path source;

  bool standIn(std::string_view name) const;

  // Reads the settings present in `root`; each problem found is appended to `problems`.
  static Config fromJson(const json& root, std::vector<std::string>& problems);
  // Loads a file (problems are logged) and registers its secrets.
  static Config load(const std::filesystem::path& file);
  // $SUGARFROST_CONFIG, else the project's config/sugarfrost.json.
  static std::filesystem::path defaultPath();

  void registerSecrets() const;
};

}  // namespace rt
