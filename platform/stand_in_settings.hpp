#pragma once
// How the stand-ins behave, from the configuration's "standInPlan" (every member optional):
//
//   "adLoad": "succeed" | "throw" | "fail"   how interstitial loads go
//   "adLoadMs": 1500                          until a load succeeds or fails
//   "bannerLoadMs": 800
//   "closeAfterMs": 0                         an interstitial closes by itself (0: never)
//   "adClickUrl", "networkClickUrl", "moreAppsUrl", "ratingPageUrl"
//   "networkInitMs": 1000, "networkCacheMs": 1200
//   "networkNeverInitializes": false          the network's start-up fault
//
// Values of the wrong type are reported and the default kept.
#include <string>
#include <vector>

#include "runtime/device/json.hpp"

namespace sf::platform {

enum class LoadOutcome { Succeed, Throw, Fail };

struct StandInSettings {
  LoadOutcome adLoad = LoadOutcome::Succeed;
  double adLoadMs = 1500;
  double bannerLoadMs = 800;
  double closeAfterMs = 0;
  std::string adClickUrl = "http://127.0.0.1:8765/sample/ad.html";
  double networkInitMs = 1000;
  double networkCacheMs = 1200;
  bool networkNeverInitializes = false;
  std::string networkClickUrl = "http://127.0.0.1:8765/sample/game.html";
  std::string moreAppsUrl = "http://127.0.0.1:8765/sample/more-apps.html";
  std::string ratingPageUrl = "http://127.0.0.1:8765/sample/rate.html";

  static StandInSettings fromJson(const rt::json& plan, std::vector<std::string>& problems);
};

}  // namespace sf::platform
