#pragma once
// The desktop's ad client: loads by a plan (succeed after a delay, refuse by throwing, or fail
// later), shows an interstitial as a full-screen test card in the native layer, and reports
// like a phone's client. Showing one sends the application to the background (as the phone's
// ad window does) and closing it brings it back.
#include <memory>
#include <string>

#include "ads/ad_client.hpp"
#include "platform/native_layer.hpp"
#include "platform/open_url.hpp"
#include "platform/stand_in_settings.hpp"
#include "runtime/core/timers.hpp"

namespace sf::platform {

class StandInAdClient : public AdClient {
 public:
  StandInAdClient(std::shared_ptr<NativeLayer> layer, StandInSettings settings, OpenUrl openUrl,
                  int screenHeightPx = 768);
  ~StandInAdClient() override;

  bool isSupported() const override { return true; }
  void init(const std::string& androidBannerUnit, const std::string& iosBannerUnit) override;
  void setReports(Reports reports) override { reports_ = std::move(reports); }
  void setChildDirected(bool on) override { childDirected_ = on; }
  void enableTestDevices() override { testDevices_ = true; }
  void loadInterstitial(const std::string& androidUnit, bool autoShow,
                        const std::string& iosUnit) override;
  bool isInterstitialReady() const override { return ready_; }
  void showPendingInterstitial() override;
  // Makes the next card now and asks the renderer for its pictures.
  void prepareInterstitial() override;
  void showBanner(BannerKind kind, Side side) override;
  void refreshBanner() override;
  void setBannerVisibility(bool visible) override;
  void destroyBanner() override;

  // ---- For tests and the headless run ----
  void setPlan(LoadOutcome outcome, double delayMs);
  bool showingInterstitial() const;
  // Presses on the card's areas, as a player would.
  void closeInterstitial();
  void clickInterstitial();
  bool childDirected() const { return childDirected_; }
  bool testDevices() const { return testDevices_; }
  int loadsAsked() const { return loads_; }
  const std::string& lastInterstitialUnit() const { return lastUnit_; }
  const rt::DisplayObjectPtr& card() const { return card_; }
  const rt::DisplayObjectPtr& banner() const { return banner_; }

 private:
  void loaded(bool autoShow);
  rt::DisplayObjectPtr makeCard();
  void clearTimer(rt::TimerId& id);

  std::shared_ptr<NativeLayer> layer_;
  StandInSettings settings_;
  OpenUrl openUrl_;
  int screenHeightPx_;
  Reports reports_;
  bool childDirected_ = false;
  bool testDevices_ = false;
  bool ready_ = false;
  int loads_ = 0;
  std::string lastUnit_;
  rt::TimerId loadTimer_ = 0, closeTimer_ = 0, bannerTimer_ = 0;
  rt::DisplayObjectPtr card_;
  // The next interstitial's card, made ahead so that its pictures are ready when it shows.
  rt::DisplayObjectPtr ahead_;
  rt::DisplayObjectPtr banner_;
  bool bannerLoaded_ = false;
  double bannerW_ = 0, bannerH_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace sf::platform
