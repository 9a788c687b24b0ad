// The bot plays both recipes headless with the ad stand-ins on, from a first start: it closes
// every interstitial by its close area and answers the rating card when it comes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "support/temp_dir.hpp"

namespace {

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

std::string runGame(const std::string& args, int& exitCode) {
  std::string cmd =
      "LSAN_OPTIONS=suppressions='" SUGARFROST_LSAN_SUPP "' '" SUGARFROST_EXE "' " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return "popen failed";
  std::string out;
  char buf[4096];
  while (std::size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  int status = pclose(p);
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

TEST(AutoplayWithAds, AConfigurationThatTurnsChildDirectedOffIsWarnedAboutLoudly) {
  rt::test::TempDir dir("sf-child");
  std::ofstream(dir / "c.json")
      << R"({"ads": {"childDirected": false}, "standIns": {"adClient": true}})";
  int code = 0;
  std::string out = runGame("--headless --seconds 1 --data-dir '" + (dir / "data").string() +
                                "' --config '" + (dir / "c.json").string() + "'",
                            code);
  EXPECT_EQ(code, 0) << out;
  EXPECT_NE(out.find("WARNING: ads.childDirected is false"), std::string::npos) << out;
}

TEST(AutoplayWithAds, TheBotPlaysBothRecipesAndClosesEveryInterstitial) {
  rt::test::TempDir dir("sf-autoplay-ads");
  std::string cmd = "LSAN_OPTIONS=suppressions='" SUGARFROST_LSAN_SUPP "' '" SUGARFROST_EXE
                    "' --headless --autoplay all --data-dir '" +
                    (dir / "data").string() + "' 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_TRUE(p);
  std::string out;
  char buf[4096];
  while (std::size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  int status = pclose(p);
  ASSERT_TRUE(WIFEXITED(status)) << out;
  EXPECT_EQ(WEXITSTATUS(status), 0) << out;
  EXPECT_EQ(out.find("stuck"), std::string::npos) << out;
  EXPECT_NE(out.find("finished Cremolo level 8"), std::string::npos) << out;
  EXPECT_NE(out.find("finished Glazo level 6"), std::string::npos) << out;
  // Before the first recipe choice, before each level 5 and on each recipe's end screen; the
  // second recipe choice may come within the quiet period after the network's interstitial,
  // and then none shows there.
  const int closed = count(out, "closed an interstitial");
  EXPECT_GE(closed, 5) << out;
  EXPECT_LE(closed, 6) << out;
  EXPECT_EQ(count(out, "answered the rating card later"), 1) << out;
}

}  // namespace
