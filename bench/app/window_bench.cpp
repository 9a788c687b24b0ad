// The bot's whole play of both recipes in the real window (every picture shown, on game time):
// the peak resident size of the process (goal: 150 MB), the renderer cache's high-water mark
// and the slowest frames. Needs a display (Xvfb will do); SDL's dummy audio driver stands in
// where there is no sound card.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "game_process.hpp"

namespace {

void WindowWholePlay(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no DISPLAY");
    return;
  }
  if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
  sfbench::GameRun p;
  for (auto _ : state) {
    p = sfbench::runGame({"--autoplay", "all", "--frame-stats"});
    state.SetIterationTime(p.seconds);
  }
  if (p.status != 0) {
    state.SkipWithError("the bot did not play both recipes through");
    return;
  }
  double cacheMb = 0;
  std::istringstream lines(p.output);
  for (std::string line; std::getline(lines, line);)
    std::sscanf(line.c_str(), "render cache at most %lf MB", &cacheMb);
  const sfbench::FrameFigures f = sfbench::frameFigures(p.output);
  state.counters["peak_MB"] = p.peakMb;
  state.counters["cache_high_water_MB"] = cacheMb;
  state.counters["frame_p99_ms"] = f.p99;
  state.counters["frame_max_ms"] = f.max;
  state.counters["frames_over_16ms"] = f.slow;
}
BENCHMARK(WindowWholePlay)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
