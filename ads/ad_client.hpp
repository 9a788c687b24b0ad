#pragma once
// The native banner-and-interstitial ad client, as the ad service uses it. A phone build puts
// the platform's client behind this; the desktop has the stand-in in platform/.
#include <functional>
#include <string>

namespace sf {

class AdClient {
 public:
  enum class BannerKind { Smart, Leaderboard, Standard };
  enum class Side { Top, Bottom };

  // What the client reports. Sizes are in device pixels.
  struct Reports {
    std::function<void(const std::string& reason)> failedToReceive;
    std::function<void(double width, double height, bool interstitial)> received;
    std::function<void()> screenPresented;
    std::function<void()> screenDismissed;
    std::function<void()> leaveApplication;
  };

  virtual ~AdClient() = default;

  virtual bool isSupported() const = 0;
  virtual void init(const std::string& androidBannerUnit, const std::string& iosBannerUnit) = 0;
  virtual void setReports(Reports reports) = 0;
  virtual void setChildDirected(bool childDirected) = 0;
  virtual void enableTestDevices() = 0;
  // Throws when the client refuses the request; with autoShow it shows the ad once loaded.
  virtual void loadInterstitial(const std::string& androidUnit, bool autoShow,
                                const std::string& iosUnit) = 0;
  virtual bool isInterstitialReady() const = 0;
  virtual void showPendingInterstitial() = 0;
  // An interstitial is likely to show soon: a client drawn by the game may make its picture now.
  virtual void prepareInterstitial() {}
  virtual void showBanner(BannerKind kind, Side side) = 0;
  virtual void refreshBanner() = 0;
  // Throws while no banner is loaded.
  virtual void setBannerVisibility(bool visible) = 0;
  virtual void destroyBanner() = 0;
};

}  // namespace sf
