// The bot's whole play of both recipes in the real window (every picture shown, on game time):
// the peak resident size of the process (goal: 150 MB), the renderer cache's high-water mark
// and the slowest frames. Needs a display (Xvfb will do); SDL's dummy audio driver stands in
// where there is no sound card.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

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

struct Play {
  double seconds = 0, peakMb = 0;
  int status = -1;
  std::string output;
};

Play playInWindow() {
  namespace fs = std::filesystem;
  char tmpl[] = "/tmp/sf-window-XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  const std::string out = dir + "/out.txt";
  std::vector<std::string> args = {SF_SUGARFROST,   "--autoplay", "all",
                                   "--frame-stats", "--data-dir", dir + "/data"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  Play p;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    p.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    p.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    p.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&files);
  std::ifstream in(out);
  std::ostringstream text;
  text << in.rdbuf();
  p.output = text.str();
  fs::remove_all(dir);
  return p;
}

void WindowWholePlay(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no DISPLAY");
    return;
  }
  if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
  Play p;
  for (auto _ : state) {
    p = playInWindow();
    state.SetIterationTime(p.seconds);
  }
  if (p.status != 0) {
    state.SkipWithError("the bot did not play both recipes through");
    return;
  }
  double cacheMb = 0, p99 = 0, max = 0, slow = 0;
  std::istringstream lines(p.output);
  for (std::string line; std::getline(lines, line);) {
    std::sscanf(line.c_str(), "render cache at most %lf MB", &cacheMb);
    if (line.rfind("  frame ", 0) == 0 && line.find(':') == std::string::npos) {
      double count, median, p90;
      std::sscanf(line.c_str(), "  frame %lf %lf %lf %lf %lf", &count, &median, &p90, &p99, &max);
    }
    std::sscanf(line.c_str(), "frames over 16 ms: %lf", &slow);
  }
  state.counters["peak_MB"] = p.peakMb;
  state.counters["cache_high_water_MB"] = cacheMb;
  state.counters["frame_p99_ms"] = p99;
  state.counters["frame_max_ms"] = max;
  state.counters["frames_over_16ms"] = slow;
}
BENCHMARK(WindowWholePlay)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
