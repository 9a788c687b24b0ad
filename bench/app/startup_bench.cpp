// Start-up of the real binary: headless to the end of its first tick and that tick's own time,
// and (with a display) the window to its first picture, each from the spawn, with the whole
// process's time beside it; and the frame times of the bot's whole play. Each run gets a fresh
// data folder, as a first start on a device would.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "game_process.hpp"

namespace {

using sfbench::runGame;

// Seconds from the spawn to the first picture (the window) or the end of the first tick
// (headless), where the run reports it; else to its exit.
double toFirstFrame(const sfbench::GameRun& r) {
  for (std::string mark : {"first picture at ", "first tick at "})
    if (auto at = r.output.find(mark); at != std::string::npos)
      return (std::atof(r.output.c_str() + at + mark.size()) - r.spawnedMs) / 1000.0;
  return r.seconds;
}

void measure(benchmark::State& state, const std::vector<std::string>& args) {
  double peak = 0;
  std::vector<double> times, whole;
  for (auto _ : state) {
    sfbench::GameRun r = runGame(args);
    if (r.status != 0) {
      state.SkipWithError("the game did not run to its end");
      return;
    }
    const double first = toFirstFrame(r);
    state.SetIterationTime(first);
    times.push_back(first * 1000.0);
    whole.push_back(r.seconds * 1000.0);
    peak = std::max(peak, r.peakMb);
  }
  auto median = [](std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  state.counters["peak_MB"] = peak;
  state.counters["median_ms"] = median(times);
  state.counters["whole_process_median_ms"] = median(whole);
}

// Goal: 60 ms.
void HeadlessToFirstTick(benchmark::State& state) {
  measure(state, {"--headless", "--exit-after-first-frame"});
}
BENCHMARK(HeadlessToFirstTick)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

// The first frame's two phases on a first start, from `--frame-stats`: the tick (the shell's
// start-up: string table, services, loading bar; goal: well under 8 ms) and the render.
void FirstFrame(benchmark::State& state) {
  std::vector<double> ticks, renders;
  for (auto _ : state) {
    sfbench::GameRun r = runGame({"--headless", "--exit-after-first-frame", "--frame-stats"});
    double count = 0, tick = -1, render = -1;
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);) {
      std::sscanf(line.c_str(), "  tick %lf %lf", &count, &tick);
      std::sscanf(line.c_str(), "  render %lf %lf", &count, &render);
    }
    if (r.status != 0 || tick < 0 || render < 0) {
      state.SkipWithError("the game did not print its first frame's figures");
      return;
    }
    state.SetIterationTime(tick / 1000.0);
    ticks.push_back(tick);
    renders.push_back(render);
  }
  auto median = [](std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  state.counters["tick_median_ms"] = median(ticks);
  state.counters["render_median_ms"] = median(renders);
}
BENCHMARK(FirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

// Goal: 200 ms. Needs a display (Xvfb will do).
void WindowToFirstPicture(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no DISPLAY");
    return;
  }
  measure(state, {"--exit-after-first-frame"});
}
BENCHMARK(WindowToFirstPicture)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The bot's whole play with every frame rendered: the slowest frames (goal: under 16 ms).
void AutoplayFrames(benchmark::State& state) {
  sfbench::GameRun r;
  for (auto _ : state) {
    r = runGame({"--headless", "--autoplay", "all", "--frame-stats"});
    state.SetIterationTime(r.seconds);
  }
  const sfbench::FrameFigures f = sfbench::frameFigures(r.output);
  state.counters["frame_p99_ms"] = f.p99;
  state.counters["frame_max_ms"] = f.max;
  state.counters["frames_over_16ms"] = f.slow;
  state.counters["peak_MB"] = r.peakMb;
}
BENCHMARK(AutoplayFrames)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
