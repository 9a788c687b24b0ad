// Start-up of the real binary: headless to the end of its first tick, and (with a display) the
// window to its first picture, each from the spawn, with the whole process's time beside it; and
// the frame times of the bot's whole play. Each run gets a fresh data folder, as a first start on a
// device would.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
  double seconds = 0;       // to the first picture or tick, where the run reports it
  double wholeSeconds = 0;  // spawn to exit
  double peakMb = 0;
  int status = -1;
  std::string output;
};

Run runGame(std::vector<std::string> args) {
  namespace fs = std::filesystem;
  char tmpl[] = "/tmp/sf-bench-XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  const std::string out = dir + "/out.txt";
  args.insert(args.begin(), SF_SUGARFROST);
  args.insert(args.end(), {"--data-dir", dir + "/data"});
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  Run r;
  timespec spawned{};
  clock_gettime(CLOCK_MONOTONIC, &spawned);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) return r;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  r.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  posix_spawn_file_actions_destroy(&files);
  std::ifstream in(out);
  std::ostringstream text;
  text << in.rdbuf();
  r.output = text.str();
  // A run that reports when it showed its first picture (the window) or ended its first tick
  // (headless) is timed to that moment.
  r.wholeSeconds = r.seconds;
  for (std::string mark : {"first picture at ", "first tick at "})
    if (auto at = r.output.find(mark); at != std::string::npos)
      r.seconds = (std::atof(r.output.c_str() + at + mark.size()) -
                   (spawned.tv_sec * 1000.0 + spawned.tv_nsec / 1e6)) /
                  1000.0;
  fs::remove_all(dir);
  return r;
}

void measure(benchmark::State& state, const std::vector<std::string>& args) {
  double peak = 0;
  std::vector<double> times, whole;
  for (auto _ : state) {
    Run r = runGame(args);
    if (r.status != 0) {
      state.SkipWithError("the game did not run to its end");
      return;
    }
    state.SetIterationTime(r.seconds);
    times.push_back(r.seconds * 1000.0);
    whole.push_back(r.wholeSeconds * 1000.0);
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
  Run r;
  for (auto _ : state) {
    r = runGame({"--headless", "--autoplay", "all", "--frame-stats"});
    state.SetIterationTime(r.seconds);
  }
  double p99 = 0, max = 0, slow = 0;
  std::istringstream lines(r.output);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("  frame ", 0) == 0 && line.find(':') == std::string::npos) {
      double count, median, p90;
      std::sscanf(line.c_str(), "  frame %lf %lf %lf %lf %lf", &count, &median, &p90, &p99, &max);
    }
    std::sscanf(line.c_str(), "frames over 16 ms: %lf", &slow);
  }
  state.counters["frame_p99_ms"] = p99;
  state.counters["frame_max_ms"] = max;
  state.counters["frames_over_16ms"] = slow;
  state.counters["peak_MB"] = r.peakMb;
}
BENCHMARK(AutoplayFrames)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
