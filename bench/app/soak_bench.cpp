// The soak: the bot plays both recipes 50 times in one process of the real binary, every
// frame rendered, and the resident size after the first round is compared with the one after
// the last (goal: flat within 5 %). Takes several minutes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 50;

struct Round {
  double residentMb = 0, heapMb = 0, seconds = 0;
};

// Runs the game and reads its report of each round.
std::vector<Round> soak(int rounds) {
  namespace fs = std::filesystem;
  char tmpl[] = "/tmp/sf-soak-XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  const std::string cmd = std::string("'") + SF_SUGARFROST +
                          "' --headless --autoplay all --autoplay-rounds " +
                          std::to_string(rounds) + " --data-dir '" + dir + "/data' 2>/dev/null";
  std::vector<Round> out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char line[512];
    while (std::fgets(line, sizeof line, p)) {
      int k = 0, n = 0;
      Round r;
      double gameSeconds = 0;
      if (std::sscanf(line, "round %d of %d: resident %lf MB, heap %lf MB at %lf s (%lf s real)",
                      &k, &n, &r.residentMb, &r.heapMb, &gameSeconds, &r.seconds) == 6)
        out.push_back(r);
    }
    if (pclose(p) != 0) out.clear();
  }
  fs::remove_all(dir);
  return out;
}

void Soak(benchmark::State& state) {
  std::vector<Round> rounds;
  for (auto _ : state) {
    rounds = soak(kRounds);
    double total = 0;
    for (const auto& r : rounds) total += r.seconds;
    state.SetIterationTime(total);
  }
  if (rounds.size() != kRounds) {
    state.SkipWithError("the bot did not play every round");
    return;
  }
  const Round& first = rounds.front();
  const Round& last = rounds.back();
  double peak = 0, seconds = 0;
  for (const auto& r : rounds) {
    peak = std::max(peak, r.residentMb);
    seconds += r.seconds;
  }
  state.counters["rss_round1_MB"] = first.residentMb;
  state.counters["rss_last_MB"] = last.residentMb;
  state.counters["rss_peak_MB"] = peak;
  state.counters["rss_ratio"] = last.residentMb / first.residentMb;  // goal: at most 1.05
  state.counters["heap_round1_MB"] = first.heapMb;
  state.counters["heap_last_MB"] = last.heapMb;
  state.counters["s_per_round"] = seconds / kRounds;
  // The curve, ten points, for the eye.
  for (int i = 0; i < kRounds; i += kRounds / 10)
    std::printf("round %2d: resident %.1f MB, heap %.1f MB\n", i + 1, rounds[i].residentMb,
                rounds[i].heapMb);
}
BENCHMARK(Soak)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
