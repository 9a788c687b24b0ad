#pragma once
// The game's layer over the native ad client: a cap of interstitials per run, a quiet period
// after every return to the foreground, a preload after each close, an optional short loading
// screen before an interstitial, a black cover while one is up, a backing band behind a
// banner, and one event, FAILED_LOAD, for every way a requested interstitial does not appear.
//
// Callers that wait for an interstitial listen to SCREEN_DISMISSED and FAILED_LOAD with one
// handler and react to the first of the two only (a refused preload may follow a dismissal).
#include <functional>
#include <memory>
#include <string>

#include "ads/ad_client.hpp"
#include "runtime/core/container.hpp"
#include "runtime/core/stage.hpp"
#include "runtime/core/timers.hpp"
#include "runtime/gfx/shape.hpp"
#include "shell/services.hpp"

namespace sf {

struct AdServiceSettings {
  std::string androidBannerId, androidInterstitialId, iosBannerId, iosInterstitialId;
  // The players are children: on unless the configuration says otherwise.
  bool isChildDirected = true;
  bool testEnabled = false;
  bool preloadInterstitial = true;
  // Device facts: the banner's size comes in device pixels.
  int screenHeightPx = 768;
  double screenInches = 10.1;
};

// The loading screen shown before an interstitial: art with `progress_bar.bar`.
using LoadingScreenFactory = std::function<std::shared_ptr<rt::DisplayObjectContainer>()>;

class AdService : public AdServiceApi {
 public:
  static int interstialShowedUp;
  static int interstialShowedUpMax;
  static bool isInit() { return initialised_; }

  static constexpr int ACTIVATE_TIME_DELAY = 7000;
  static constexpr int SUB_BANNER_SPACE = 16;
  static constexpr const char* LOADING_NAME = "loadingMessageAd";

  AdService(rt::Stage& stage, std::shared_ptr<AdClient> client, LoadingScreenFactory loading,
            AdServiceSettings settings);
  ~AdService() override;
  AdService(const AdService&) = delete;
  AdService& operator=(const AdService&) = delete;

  bool isSupported() const override { return supported_; }
  double getScreenInche() const { return settings_.screenInches; }
  bool isTablet() const { return settings_.screenInches >= 7.0; }

  void showInterstitialAd(bool displayLoadMc = false) override;
  void loadInterstitialAd(bool autoDisplay = true, int maxDelaySecond = 0, bool preload = false);
  bool isInterstitialReady() const;
  void setPreloadInterstitial(bool value) { settings_.preloadInterstitial = value; }

  void showAdTopCenter(bool useSmartBannerAd = true, int destroyAdDelayMilliSecond = 0,
                       const std::string& bannerType = "SMART_BANNER");
  void showAdBottomCenter(bool useSmartBannerAd = true, int destroyAdDelayMilliSecond = 0,
                          const std::string& bannerType = "SMART_BANNER");
  void refreshAd();
  void setVisibility(bool visibility) override;
  void toggleAdVisibility();
  void destroyAd() override;

  // The service's own timer handlers.
  void timerHandlerEndShowInterstitial(rt::Event&);
  void timerHandlerEndShowInterstitialStopped(rt::Event&);
  void timerHandlerEndDestroyBanner(rt::Event&);
  void timerHandlerEndDestroyBannerStart(int delayMs);

  // ---- State, public as on the device ----
  bool showAds = true;
  bool deactivateMode = false;
  bool adIsVisible = true;
  double timerLastActivate = 0;
  std::unique_ptr<rt::Timer> timer;
  std::shared_ptr<rt::DisplayObjectContainer> loadingMc;
  double _frameLoaded = 0, _percentage = 0;
  std::string _bannerPosition;
  rt::ShapePtr _subBanner, _secondBanner, _transitionRec;
  static constexpr std::uint32_t _subBannerColor = 0x000000;
  static constexpr std::uint32_t _additionalColor = 0xF4DE28;
  static constexpr double _additionalHeight = 8;

 private:
  void send(const char* type);
  // A request while ads are held back still gets its answer, one tick later.
  void failLater();
  bool showGate() const;
  void show();
  void loadingFrame();
  void closeMcLoading();
  void placeBanner(AdClient::Side side, bool smart, int delay, const std::string& bannerType);
  void onFailedToReceive(const std::string& reason);
  void onReceived(double width, double height, bool interstitial);
  void onPresented();
  void onDismissed();
  void onLeaveApplication();
  void onDeactivate(rt::Event&);
  void onExiting(rt::Event&);
  void onActivate(rt::Event&);
  void removeBanding();
  void addBanding();
  void removeFromStage(const rt::DisplayObjectPtr& obj, const char* what);
  void stopTimer();

  static bool initialised_;
  rt::Stage& _stage;
  double _stageWidth, _stageHeight;
  std::shared_ptr<AdClient> client_;
  LoadingScreenFactory makeLoading_;
  AdServiceSettings settings_;
  bool supported_ = false;
  bool bannerReceived_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace sf
