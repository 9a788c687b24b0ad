/*
 * Tests steer this client through its public fields and read its counters and vectors to see what
 * the code under test asked for. Each report helper goes through the Reports stored by setReports,
 * so that call has to come first. Calls with an empty body, such as init and refreshBanner, leave
 * no trace to check.
 */
#pragma once
// An ad client whose answers the test sets and whose reports the test sends.
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/ad_client.hpp"

namespace sf::test {

class FakeAdClient : public AdClient {
 public:
  bool supported = true;
  bool ready = false;
  bool throwOnLoad = false;
  bool bannerLoaded = false;
  bool childDirected = false;
  struct Load {
    std::string unit;
    bool autoShow;
  };
  std::vector<Load> loads;
  int shows = 0, prepared = 0;
  std::vector<BannerKind> banners;
  std::vector<bool> visibility;
  int destroyed = 0;
  Reports reports;

  bool isSupported() const override { return supported; }
  void init(const std::string&, const std::string&) override {}
  void setReports(Reports r) override { reports = std::move(r); }
  void setChildDirected(bool on) override { childDirected = on; }
  void enableTestDevices() override {}
  void loadInterstitial(const std::string& unit, bool autoShow, const std::string&) override {
    // Thrown before the push, so a refused load adds nothing to loads.
    if (throwOnLoad) throw std::runtime_error("refused");
    loads.push_back({unit, autoShow});
  }
  bool isInterstitialReady() const override { return ready; }
  void showPendingInterstitial() override {
    ++shows;
    // Showing uses up the ad: ready must be set again before isInterstitialReady answers true. The
    // call is counted even when ready was already false.
    ready = false;
  }
  void prepareInterstitial() override { ++prepared; }
  void showBanner(BannerKind kind, Side) override { banners.push_back(kind); }
  void refreshBanner() override {}
  void setBannerVisibility(bool v) override {
    // showBanner does not set bannerLoaded; until the test does, this call throws and visibility
    // stays unchanged.
    if (!bannerLoaded) throw std::runtime_error("no banner");
    visibility.push_back(v);
  }
  void destroyBanner() override { ++destroyed; }

  void presented() { reports.screenPresented(); }
  void dismissed() { reports.screenDismissed(); }
  void failed() { reports.failedToReceive("no fill"); }
  void received(double w, double h, bool interstitial) { reports.received(w, h, interstitial); }
};

}  // namespace sf::test
