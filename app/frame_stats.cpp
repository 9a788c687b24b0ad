/*
 * Collects the tick and render times of each frame the runtime reports, and prints their spread
 * and the slow frames on request. record appends to tick_ and render_ together, so equal indexes
 * belong to the same frame, which print relies on when it adds them up. The samples are kept for
 * the whole run, so memory grows with the number of frames.
 */
#include "app/frame_stats.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "runtime/core/runtime.hpp"

namespace sf::app {

FrameStats::FrameStats(rt::Runtime& runtime, std::function<std::string()> screen)
    : runtime_(runtime), screen_(std::move(screen)) {
  runtime_.setTickObserver([this](double t, double r) { record(t, r); });
}

// The observer holds this object, so it is taken off before the vectors go.
FrameStats::~FrameStats() { runtime_.setTickObserver({}); }

void FrameStats::record(double tickMs, double renderMs) {
  tick_.push_back(tickMs);
  render_.push_back(renderMs);
  if (tickMs + renderMs > kSlowMs)
    slow_.push_back({tick_.size(), tickMs, renderMs, screen_ ? screen_() : ""});
}

FrameStats::Summary FrameStats::summarize(std::vector<double> samples) {
  Summary s;
  s.count = samples.size();
  if (samples.empty()) return s;
  std::sort(samples.begin(), samples.end());
  // The nearest-rank percentile.
  auto at = [&](double p) {
    // With 10 samples, p = 0.9 gives rank 9, which is index 8 in the sorted list, and p = 0.99
    // gives 9.9, rounded up to rank 10, the largest. The clamp keeps the rank within the list.
    auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(samples.size())));
    return samples[std::clamp<std::size_t>(rank, 1, samples.size()) - 1];
  };
  s.median = at(0.5);
  s.p90 = at(0.9);
  s.p99 = at(0.99);
  s.max = samples.back();
  return s;
}

void FrameStats::print(std::ostream& out) const {
  char line[160];
  out << "frame statistics (ms)      count   median      p90      p99      max\n";
  auto row = [&](const char* what, const std::vector<double>& v) {
    Summary s = summarize(v);
    std::snprintf(line, sizeof line, "  %-22s %7zu %8.2f %8.2f %8.2f %8.2f\n", what, s.count,
                  s.median, s.p90, s.p99, s.max);
    out << line;
  };
  row("tick", tick_);
  row("render", render_);
  // Whole frames are summed first and ranked afterwards, because the percentiles of tick and
  // render may come from different frames and can't be added.
  std::vector<double> whole(tick_.size());
  for (std::size_t i = 0; i < whole.size(); ++i) whole[i] = tick_[i] + render_[i];
  row("frame", whole);
  std::snprintf(line, sizeof line, "frames over %.0f ms: %zu\n", kSlowMs, slow_.size());
  out << line;
  for (const Slow& s : slow_) {
    std::snprintf(line, sizeof line, "  frame %zu: tick %.2f + render %.2f on %s\n", s.frame,
                  s.tickMs, s.renderMs, s.screen.c_str());
    out << line;
  }
}

}  // namespace sf::app
