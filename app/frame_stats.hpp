#pragma once
// Frame statistics (--frame-stats): the time of every tick and of its picture, with the
// screen each slow frame was on, printed at the end of the run.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace rt {
class Runtime;
}

namespace sf::app {

class FrameStats {
 public:
  // Frames slower than this (tick and picture together) are listed one by one.
  static constexpr double kSlowMs = 16;

  // Observes every tick of `runtime` from now on; `screen` names what is shown.
  FrameStats(rt::Runtime& runtime, std::function<std::string()> screen);
  ~FrameStats();
  FrameStats(const FrameStats&) = delete;
  FrameStats& operator=(const FrameStats&) = delete;

  void record(double tickMs, double renderMs);
  void print(std::ostream& out) const;

  struct Summary {
    std::size_t count = 0;
    double median = 0, p90 = 0, p99 = 0, max = 0;
  };
  static Summary summarize(std::vector<double> samples);
  std::size_t frames() const { return tick_.size(); }

 private:
  struct Slow {
    std::size_t frame;
    double tickMs, renderMs;
    std::string screen;
  };
  rt::Runtime& runtime_;
  std::function<std::string()> screen_;
  std::vector<double> tick_, render_;
  std::vector<Slow> slow_;
};

}  // namespace sf::app
