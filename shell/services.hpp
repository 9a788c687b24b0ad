#pragma once
// The outside services the shell calls. Each is optional: where one is absent (null) or not
// supported, the shell's flow goes on at once, as it does on a device without ads.
#include <functional>
#include <memory>
#include <string>

#include "runtime/core/container.hpp"
#include "runtime/core/events.hpp"

namespace sf {

class Mainclass;

// Banner and interstitial ads. Dispatches its event types with their own names as types.
class AdServiceApi : public rt::EventDispatcher {
 public:
  static constexpr const char* SCREEN_PRESENTED = "SCREEN_PRESENTED";
  static constexpr const char* SCREEN_DISMISSED = "SCREEN_DISMISSED";
  static constexpr const char* LEAVE_APPLICATION = "LEAVE_APPLICATION";
  static constexpr const char* FAILED_LOAD = "FAILED_LOAD";
  static constexpr const char* TIMER_ENDED = "TIMER_ENDED";
  static constexpr const char* DESTROY_BANNER = "DESTROY_BANNER";

  virtual bool isSupported() const = 0;
  virtual void destroyAd() = 0;
  // With a loading screen: the short wait, then the interstitial when one may be shown.
  virtual void showInterstitialAd(bool withLoadingScreen) = 0;
  virtual void setVisibility(bool visible) = 0;
};

// The privacy notice and its consent bar.
class PrivacyApi {
 public:
  virtual ~PrivacyApi() = default;
  virtual void hide() = 0;
  // Decides whether to show the consent bar over `main`, `barHeight` units high.
  virtual void EUzone(rt::DisplayObjectContainer& main, double barHeight) = 0;
  virtual void hideBar() = 0;
};

// The publisher's cross-promotion service.
class PublisherApi {
 public:
  static constexpr const char* MOREAPPS_CLICKED = "moreAppsClicked";
  static constexpr const char* MOREAPPS_DISMISSED = "moreAppsDismissed";
  static constexpr const char* BANNER_CLICKED = "bannerClicked";

  virtual ~PublisherApi() = default;
  virtual void init(const std::string& gameKey) = 0;
  virtual rt::EventDispatcher& dispatcher() = 0;
  // True when the more-games screen opened.
  virtual bool showMoreGamesApp(rt::DisplayObjectContainer& holder) = 0;
};

class RatePromptApi {
 public:
  virtual ~RatePromptApi() = default;
  virtual bool areRatingConditionsMet() = 0;
  virtual bool didRateCurrentVersion() = 0;
  virtual void showRatingDialog() = 0;
  // Lets the dialog make its picture ahead of showRatingDialog.
  virtual void prepareRatingDialog() = 0;
  virtual void incrementEventCounter() = 0;
};

// The interstitial ad network with its more-apps page.
class AdNetworkApi {
 public:
  virtual ~AdNetworkApi() = default;
  virtual bool isAndroid() const = 0;
  virtual bool isIOS() const = 0;
  virtual void start(rt::DisplayObjectContainer& stage, const std::string& appId,
                     const std::string& appSignature) = 0;
  virtual void on(const std::string& event, std::function<void()> callback) = 0;
  virtual void cacheInterstitial() = 0;
  virtual void setAutoCache(bool on) = 0;
  virtual void cacheMoreApps() = 0;
  // True when an interstitial was really shown (one was cached).
  virtual bool showInterstitial() = 0;
};

// The leave and resume dialog as the shell sees it.
class LeaveUiApi {
 public:
  virtual ~LeaveUiApi() = default;
  virtual bool resumeOn() const = 0;
};

// Where a cross-promotion banner goes: its layout ("horizontal"), its box, and the box and
// thumbnail size of its inner row, in the holder's units.
struct BannerPlacement {
  std::string layout;
  double x = 0, y = 0, width = 0, height = 0;
  double innerX = 0, innerY = 0, innerWidth = 0, innerHeight = 0;
  double thumbSize = 0;
};

// The publisher's cross-promotion banner, shown inside a sprite of the game (the leave and
// resume dialog carries one while it is up).
class PromoBannerApi {
 public:
  virtual ~PromoBannerApi() = default;
  virtual void show(const BannerPlacement& where, rt::DisplayObjectContainer& holder) = 0;
};

// Text placement of a string table: puts the text of `key` into a field, fitted into at most
// `lines` lines; with `remember` the field is placed again when the language changes.
using LocText = std::function<void(rt::DisplayObject& field, const std::string& key, int lines,
                                   bool remember, const std::string& caseOption)>;

class StringTableApi {
 public:
  virtual ~StringTableApi() = default;
  virtual LocText locTextFunction() = 0;
  // Redraws every placed text and returns the language picker to show, or null.
  virtual rt::DisplayObjectPtr mcComboBox() { return nullptr; }
};

// What the shell makes at start-up; every factory may be empty.
struct ShellServices {
  std::function<std::unique_ptr<StringTableApi>()> makeStringTable;
  std::function<std::unique_ptr<AdServiceApi>(rt::DisplayObjectContainer& stage)> makeAdService;
  std::function<PublisherApi*()> publisher;
  std::function<std::unique_ptr<RatePromptApi>(bool androidDevice)> makeRatePrompt;
  std::function<std::unique_ptr<AdNetworkApi>()> makeAdNetwork;
  std::function<PrivacyApi*()> privacy;
  // The leave dialog; empty: the shell's own LeaveUi.
  std::function<std::shared_ptr<LeaveUiApi>(rt::DisplayObjectContainer& stage, Mainclass& host)>
      makeLeaveUi;
  // The banner the leave dialog carries; empty or null: none.
  std::function<PromoBannerApi*()> promoBanner;
  std::string manufacturer;  // device manufacturer text
  // Configuration values handed to the services (never logged).
  std::string publisherKey;
  std::string adNetworkAppId;
  std::string adNetworkSignature;
};

}  // namespace sf
