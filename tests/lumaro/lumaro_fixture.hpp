#pragma once
// A device with its own data folder whose publisher service is the development server on a
// free loopback port, the game's art and the service's string table, and the client ended
// after each test.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../localization/loc_fixture.hpp"
#include "lumaro/extension/lumaro_extension.hpp"
#include "lumaro/localization/loc_lumaro.hpp"
#include "lumaro/lumaro.hpp"
#include "lumaro/lumaro_publisher.hpp"
#include "lumaro/lumaro_state.hpp"
#include "lumaro/requests.hpp"
#include "platform/device_id/device_id_extension.hpp"
#include "runtime/art/library.hpp"
#include "runtime/core/log.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/device/device.hpp"
#include "shell/outside_page.hpp"
#include "support/live_service.hpp"
#include "support/temp_dir.hpp"

namespace sf::lumaro::test {

inline constexpr const char* kKey = "c551666b87a7a1925cfa7251568b0ad7";

// A parental gate the test answers: each wish to leave waits until the test lets it through
// (or forgets it, as a cancelled or failed gate does).
struct HeldGate {
  std::vector<std::function<void()>> waiting;
  HeldGate() {
    setOutsideGate([this](std::function<void()> passed) { waiting.push_back(std::move(passed)); });
  }
  ~HeldGate() { setOutsideGate({}); }
  void pass() {
    auto w = std::move(waiting);
    waiting.clear();
    for (auto& p : w) p();
  }
};

class LumaroTest : public testing::Test {
 protected:
  void SetUp() override {
    rt::log::startCapture();
    setAnswerTimes(std::chrono::milliseconds(2500), std::chrono::seconds(1));
    startDevice();
    Lumaro::setArt(art());
    LocLUMARO::setSharedServices(tables.services());
  }
  void TearDown() override {
    Lumaro::shutdown();
    Lumaro::setMoreGamesAppMaker({});
    platform::setExtensionMaker({});
    device.reset();
    log = rt::log::stopCapture();
  }

  // A fresh run on the same device (same data folder).
  void restart() {
    Lumaro::shutdown();
    device.reset();
    startDevice();
  }
  void startDevice() {
    rt::Config config;
    config.gameKey = kKey;
    config.lumaroRequestHost = live.lumaroHost();
    config.lumaroImageHost = live.lumaroHost();
    config.standIns["deviceId"] = true;
    rt::DeviceArgs args;
    args.dataDir = data.path().string();
    device = std::make_unique<rt::DeviceServices>(runtime, config, args);
  }
  LumaroState& S() { return Lumaro::S(); }
  // The game's art, with the service's classes bound.
  static rt::art::Library& art() {
    static rt::art::Library lib = [] {
      rt::art::Library l;
      l.load(sf::test::sourceDir() / "assets" / "art");
      registerLumaroClips(l);
      return l;
    }();
    return lib;
  }
  bool authorised() {
    return ticker.until([&] { return S().getAuthLoaded == 1 && !S().authRequest.pending(); });
  }
  // Waits until the server has seen `n` requests of a route.
  bool seen(const std::string& route, std::size_t n = 1) {
    return ticker.until([&] { return live.requests(route).size() >= n; });
  }
  std::string logSoFar() {
    std::string l = rt::log::stopCapture();
    rt::log::startCapture();
    log += l;
    return log;
  }

  sf::test::Device tables;  // the string tables' own store and files
  sf::test::LiveService live;
  rt::Runtime runtime;
  rt::test::TempDir data{"sf-lumaro"};
  std::unique_ptr<rt::DeviceServices> device;
  sf::test::Ticker ticker{runtime};
  std::string log;
};

}  // namespace sf::lumaro::test
