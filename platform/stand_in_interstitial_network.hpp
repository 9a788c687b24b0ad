#pragma once
// The desktop's interstitial ad network with its more-apps page. `start` checks the app id
// (24 lowercase hex digits) and signature (40), then reports "initialized" after a delay
// (never, under the start-up fault). Interstitials are cached and shown as full-screen test
// cards in the native layer; showing one sends the application to the background and closing
// it brings it back.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/native_layer.hpp"
#include "platform/open_url.hpp"
#include "platform/stand_in_settings.hpp"
#include "runtime/core/timers.hpp"
#include "shell/services.hpp"

namespace sf::platform {

class StandInInterstitialNetwork : public AdNetworkApi {
 public:
  StandInInterstitialNetwork(std::shared_ptr<NativeLayer> layer, StandInSettings settings,
                             OpenUrl openUrl);
  ~StandInInterstitialNetwork() override;

  bool isAndroid() const override { return true; }
  bool isIOS() const override { return false; }
  void start(rt::DisplayObjectContainer& stage, const std::string& appId,
             const std::string& appSignature) override;
  void on(const std::string& event, std::function<void()> callback) override;
  void cacheInterstitial() override;
  void setAutoCache(bool on) override { autoCache_ = on; }
  void cacheMoreApps() override;
  bool showInterstitial() override;
  // The network's own more-apps page (the game never opens it).
  bool showMoreApps();

  // ---- For tests and the headless run ----
  bool started() const { return started_; }
  bool interstitialCached() const { return cached_; }
  bool showing() const { return card_ && layer_->showing(card_.get()); }
  void close();
  void click();
  const rt::DisplayObjectPtr& card() const { return card_; }
  // Its timers not yet fired, cleared with it.
  std::size_t timersKept() const { return timers_.size(); }

 private:
  void fire(const std::string& event);
  void later(double ms, std::function<void()> fn);
  void showCard(bool moreApps);

  std::shared_ptr<NativeLayer> layer_;
  StandInSettings settings_;
  OpenUrl openUrl_;
  std::map<std::string, std::vector<std::function<void()>>> callbacks_;
  bool started_ = false, cached_ = false, caching_ = false, autoCache_ = false;
  bool moreAppsCached_ = false, showingMoreApps_ = false;
  rt::DisplayObjectPtr card_;
  std::vector<rt::TimerId> timers_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace sf::platform
