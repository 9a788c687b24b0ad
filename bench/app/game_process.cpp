/*
 * Runs the game as a child process and turns what it leaves behind into figures for the
 * benchmarks. A run gets its own temporary folder for data and captured output, which is deleted
 * once the text has been read. The frame figures are then parsed from that text.
 */
#include "game_process.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace sfbench {

GameRun runGame(std::vector<std::string> args) {
  namespace fs = std::filesystem;
  char tmpl[] = "/tmp/sf-bench-XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  const std::string out = dir + "/out.txt";
  // Both inserts come before the pointers are collected below, because growing the vector or
  // moving its strings would leave those pointers dangling.
  args.insert(args.begin(), SF_SUGARFROST);
  args.insert(args.end(), {"--data-dir", dir + "/data"});
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // Output goes to a file, not a pipe, so the child cannot stall on a full pipe while the parent
  // only waits.
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  GameRun r;
  timespec spawned{};
  clock_gettime(CLOCK_MONOTONIC, &spawned);
  r.spawnedMs = spawned.tv_sec * 1000.0 + spawned.tv_nsec / 1e6;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  // If the spawn fails, the time and peak stay 0 and the status stays -1.
  if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Linux gives this figure in KiB, so 204800 becomes 200 MB.
    r.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&files);
  std::ifstream in(out);
  std::ostringstream text;
  text << in.rdbuf();
  r.output = text.str();
  fs::remove_all(dir);
  return r;
}

FrameFigures frameFigures(const std::string& output) {
  FrameFigures f;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("  frame ", 0) == 0 && line.find(':') == std::string::npos) {
      double count, median, p90;
      // The first three numbers are read only to reach the last two.
      std::sscanf(line.c_str(), "  frame %lf %lf %lf %lf %lf", &count, &median, &p90, &f.p99,
                  &f.max);
    }
    std::sscanf(line.c_str(), "frames over 16 ms: %lf", &f.slow);
  }
  return f;
}

}  // namespace sfbench
