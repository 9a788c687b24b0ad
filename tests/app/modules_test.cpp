// The executable's modules: the window's is loaded to open a window, the HTTP one for the first
// request; without them the game says so and goes on where it can.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/run_command.hpp"
#include "support/temp_dir.hpp"

namespace {

using Result = sf::test::CommandResult;

// `env` and the arguments are the test's own; each argument is single-quoted for the shell.
Result run(const std::string& env, const std::filesystem::path& exe,
           const std::vector<std::string>& args) {
  std::string cmd =
      "LSAN_OPTIONS=suppressions='" SUGARFROST_LSAN_SUPP "' " + env + " '" + exe.string() + "'";
  for (const auto& a : args) cmd += " '" + a + "'";
  return sf::test::runCommand(cmd);
}

// The executable alone in a folder of its own, away from the build and its modules.
std::filesystem::path lonelyCopy(const rt::test::TempDir& dir) {
  const auto exe = dir / "sugarfrost";
  std::filesystem::copy_file(SUGARFROST_EXE, exe);
  return exe;
}

TEST(Modules, TheWindowOpensFromItsModule) {
  rt::test::TempDir data;
  const Result r = run("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy", SUGARFROST_EXE,
                       {"--exit-after-first-frame", "--data-dir", data.path().string()});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("first picture at "), std::string::npos) << r.output;
}

TEST(Modules, AMissingOrBrokenWindowModuleIsReported) {
  struct Case {
    const char* module;  // the file beside the executable; null: none
    const char* said;
  };
  for (const Case& c : {Case{nullptr, "sugarfrost-window.so not found (looked in "},
                        Case{"not a shared object", "cannot load "}}) {
    SCOPED_TRACE(c.said);
    rt::test::TempDir dir("sf-modules");
    const auto exe = lonelyCopy(dir);
    if (c.module) std::ofstream(dir / "sugarfrost-window.so") << c.module;
    const Result r = run("SDL_VIDEODRIVER=dummy", exe,
                         {"--assets", SUGARFROST_ASSETS, "--data-dir", (dir / "data").string()});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("sugarfrost: the window cannot open: " + std::string(c.said)),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("(try --headless)"), std::string::npos) << r.output;
  }
}

TEST(Modules, WithoutTheHttpModuleRequestsFailAsTheNetworkWould) {
  rt::test::TempDir dir("sf-modules");
  const auto exe = lonelyCopy(dir);
  const Result r =
      run("", exe,
          {"--headless", "--seconds", "20", "--assets", SUGARFROST_ASSETS, "--data-dir",
           (dir / "data").string(), "--log", (dir / "log.txt").string()});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // Every request fails so, those made while the module was looked for and those made after.
  std::ifstream log(dir / "log.txt");
  int requests = 0;
  for (std::string line; std::getline(log, line);) {
    if (line.rfind("[http] GET ", 0) != 0) continue;
    ++requests;
    EXPECT_NE(line.find(" failed: network: no HTTP: sugarfrost-http.so not found"),
              std::string::npos)
        << line;
  }
  EXPECT_GT(requests, 2);  // the two of the start, then the privacy notice's later ones
}

}  // namespace
