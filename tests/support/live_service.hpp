#pragma once
// The development server started on a free loopback port for one test, with its control routes
// called synchronously, and ticking helpers that let real answers arrive between frames.
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include <time.h>

#include <nlohmann/json.hpp>

#include "runtime/core/runtime.hpp"
#include "tools/devserver/lumaro_service.hpp"

namespace sf::test {

class LiveService {
 public:
  LiveService() : server_(options()), control_("127.0.0.1", server_.port()) {}

  devserver::DevServer& server() { return server_; }
  std::string lumaroHost() const { return server_.lumaroHost(); }

  nlohmann::json requests() {
    auto res = control_.Get("/__requests");
    return res ? nlohmann::json::parse(res->body) : nlohmann::json::array();
  }
  // The requests received for one route.
  nlohmann::json requests(const std::string& route) {
    nlohmann::json out = nlohmann::json::array();
    for (auto& r : requests())
      if (r["route"] == route) out.push_back(r);
    return out;
  }
  void fault(const std::string& route, const std::string& mode, int times = 0, int ms = 0) {
    control_.Get("/__fault?route=" + route + "&mode=" + mode + "&times=" + std::to_string(times) +
                 "&ms=" + std::to_string(ms));
  }
  void reset() { control_.Get("/__reset"); }

 private:
  static devserver::Options options() {
    devserver::Options o;
    o.imagesDir = devserver::DevServer::defaultImagesDir();
    return o;
  }
  devserver::DevServer server_;
  httplib::Client control_;
};

// Ticks the runtime one frame at a time with short real waits, as a device would, and keeps the
// longest frame seen, in processor time of this thread (so a busy machine does not count).
class Ticker {
 public:
  explicit Ticker(rt::Runtime& rt) : rt_(rt) {}
  bool until(const std::function<bool()>& done,
             std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      tick();
    }
    return true;
  }
  void forMs(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) tick();
  }
  void tick() {
    const double t0 = threadMs();
    rt_.advanceFrames(1);
    maxFrameMs = std::max(maxFrameMs, threadMs() - t0);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  double maxFrameMs = 0;

 private:
  static double threadMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
  }
  rt::Runtime& rt_;
};

}  // namespace sf::test
