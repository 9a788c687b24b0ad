#pragma once
// The real game as a process for benchmarks: spawned with a fresh data folder (as a first start
// on a device), its standard output kept, its time and peak resident size measured.
#include <string>
#include <vector>

namespace sfbench {

struct GameRun {
  double spawnedMs = 0;  // the monotonic clock at the spawn, in ms
  double seconds = 0;    // spawn to exit
  double peakMb = 0;
  int status = -1;  // the exit status; -1 when it did not start or did not exit by itself
  std::string output;
};

GameRun runGame(std::vector<std::string> args);

// What `--frame-stats` printed: the whole frame's 99th percentile and maximum, and how many
// frames took over 16 ms.
struct FrameFigures {
  double p99 = 0, max = 0, slow = 0;
};
FrameFigures frameFigures(const std::string& output);

}  // namespace sfbench
