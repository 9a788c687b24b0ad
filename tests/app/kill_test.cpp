// Kills the real game at random moments while it writes its stores, then checks what a player
// would find on the next start: every store whole (the old content or the new), and no
// temporary file left once the game has started again.
//
// SF_KILL_ROUNDS sets the number of kills (a few by default, to keep the suite fast).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.hpp"

extern char** environ;

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Starts the game with its output discarded; returns its process id.
pid_t spawnGame(const std::vector<std::string>& args) {
  std::vector<std::string> all = {SUGARFROST_EXE};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&fa);
  return pid;
}

int waitFor(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

std::string readAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> leftovers(const std::filesystem::path& stores) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(stores)) {
    const std::string name = e.path().filename().string();
    if (name.find(".tmp-") != std::string::npos || name.ends_with(".unreadable"))
      out.push_back(name);
  }
  return out;
}

int rounds() {
  const char* env = std::getenv("SF_KILL_ROUNDS");
  return env && std::atoi(env) > 0 ? std::atoi(env) : 6;
}

TEST(Kill, EveryStoreIsWholeAfterAKillAndTheNextStartLeavesNoTemporaryFile) {
#if defined(__SANITIZE_ADDRESS__)
  // A sanitized start takes seconds; what is tested here is the files, which the release
  // build's run covers.
  if (!std::getenv("SF_KILL_ROUNDS")) GTEST_SKIP() << "run in the release build";
#endif
  rt::test::TempDir dir("sf-kill");
  const auto data = dir.path() / "data";
  const auto stores = data / "stores";
  const auto store = stores / "localization.json";
  std::filesystem::create_directories(stores);
  // A large value the game keeps but never reads: every save of the store then takes long
  // enough (a few MB written and synced) for kills to land inside it.
  const std::string pad(3u << 20, 'p');
  std::ofstream(store) << json{{"pad", pad}}.dump();

  const char* langs[] = {"de", "fr", "ja", "th", "it", "en"};
  auto startArgs = [&](const char* lang) {
    return std::vector<std::string>{"--headless", "--seconds",        "0.5",
                                    "--data-dir", data.string(),      "--lang",
                                    lang,         "--reset-language", "--no-motion"};
  };

  // One whole start, to learn how long the kill window is.
  const auto t0 = Clock::now();
  int status = waitFor(spawnGame(startArgs("de")));
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const auto window =
      std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t0).count();
  std::string previous = "DE";

  std::mt19937 gen(20261223);
  // After each kill: the previous choice, the reset store, the new choice; and kills that cut
  // a save short (its temporary file left behind).
  int old = 0, reset = 0, fresh = 0, torn = 0;
  for (int round = 0; round < rounds(); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const char* lang = langs[round % std::size(langs)];
    std::string upper(lang);
    for (char& c : upper) c = static_cast<char>(c - 'a' + 'A');

    const pid_t pid = spawnGame(startArgs(lang));
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<long>(0, window)(gen)));
    ::kill(pid, SIGKILL);
    waitFor(pid);

    // The old content, the reset one, or the new one: never a torn or empty file.
    const auto stored = json::parse(readAll(store), nullptr, false);
    ASSERT_TRUE(stored.is_object()) << "torn store of " << std::filesystem::file_size(store);
    ASSERT_EQ(stored.value("pad", ""), pad);
    const std::string loc = stored.value("loc", "");
    ASSERT_TRUE(loc.empty() || loc == previous || loc == upper) << loc;
    ++(loc == upper ? fresh : loc.empty() ? reset : old);
    if (!leftovers(stores).empty()) ++torn;

    // The next start removes what the kill left and ends with the new choice stored.
    status = waitFor(spawnGame(startArgs(lang)));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(leftovers(stores), std::vector<std::string>{});
    EXPECT_EQ(json::parse(readAll(store), nullptr, false).value("loc", ""), upper);
    previous = upper;
  }
  std::cout << "kills: " << rounds() << "; store then held the old choice " << old
            << ", the reset store " << reset << ", the new choice " << fresh << "; saves cut short "
            << torn << "\n";
}

}  // namespace
