/*
 * Checks how command-line arguments become an Options value and how the game's folders are found
 * on disk. parseOptions returns a variant, so std::get<Options> throws and fails the test if
 * arguments that should pass are refused, while the bad lists must yield an OptionsError. The
 * AssetPaths tests build small folder trees in a TempDir and give findAssets the path of an
 * executable that need not exist. The folder it returns is then what findConfig starts from.
 */
#include "app/options.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "app/asset_paths.hpp"
#include "runtime/sound/wav_fixture.hpp"  // TempDir

namespace sf::app {
namespace {

TEST(Options, WindowModeIsTheDefault) {
  auto o = std::get<Options>(parseOptions({}));
  EXPECT_FALSE(o.headless);
  EXPECT_TRUE(o.motion);
  EXPECT_FALSE(o.fullscreen);
}

TEST(Options, HeadlessFlagsAreRead) {
  auto o = std::get<Options>(parseOptions({"--headless", "--seconds", "2.5", "--screenshot",
                                           "a.png", "--dump-tree", "t.json", "--assets", "/x"}));
  EXPECT_TRUE(o.headless);
  EXPECT_DOUBLE_EQ(o.seconds, 2.5);
  EXPECT_EQ(o.screenshot, std::filesystem::path("a.png"));
  EXPECT_EQ(o.dumpTree, std::filesystem::path("t.json"));
  EXPECT_EQ(o.assets, std::filesystem::path("/x"));
  auto w = std::get<Options>(parseOptions({"--fullscreen", "--no-motion", "--log", "l.txt"}));
  EXPECT_TRUE(w.fullscreen);
  EXPECT_FALSE(w.motion);
  EXPECT_EQ(w.logFile, std::filesystem::path("l.txt"));
  // The bot plays in the window too.
  auto bot = std::get<Options>(parseOptions({"--autoplay", "glazo", "--screenshots", "d"}));
  EXPECT_FALSE(bot.headless);
  EXPECT_EQ(bot.autoplay, "glazo");
}

TEST(Options, MistakesAreRefused) {
  // The rows cover a missing or empty value, a number with text after it or not finite, --seconds
  // and --dump-tree without --headless, --screenshots without --autoplay, unknown words, and round
  // counts that are zero, fractional or missing.
  const std::vector<std::vector<std::string>> bad = {
      {"--headless", "--seconds"},
      {"--headless", "--seconds", "1s"},
      {"--headless", "--seconds", "nan"},
      {"--headless", "--seconds", "inf"},
      {"--headless", "--screenshot"},
      {"--headless", "--dump-tree", ""},
      {"--seconds", "1"},
      {"--dump-tree", "t.json"},
      {"--headless", "--screenshots", "d"},
      {"--window"},
      {"headless"},
      {"--headless", "--autoplay-rounds", "3"},  // rounds of nothing
      {"--headless", "--autoplay", "all", "--autoplay-rounds", "0"},
      {"--headless", "--autoplay", "all", "--autoplay-rounds", "2.5"},
      {"--headless", "--autoplay", "all", "--autoplay-rounds"},
      {"--autoplay-rounds", "2"},
  };
  // Every row needs at least one argument, because the failure message calls back() on it.
  for (const auto& args : bad)
    EXPECT_TRUE(std::holds_alternative<OptionsError>(parseOptions(args))) << args.back();
}

// An absent option leaves the count empty rather than zero, so it can be told apart from a given
// number.
TEST(Options, AutoplayRoundsAreCountedOnlyWhenAsked) {
  EXPECT_EQ(std::get<Options>(parseOptions({"--headless", "--autoplay", "all"})).autoplayRounds,
            std::nullopt);
  auto o = std::get<Options>(
      parseOptions({"--headless", "--autoplay", "glazo", "--autoplay-rounds", "50"}));
  EXPECT_EQ(o.autoplayRounds, 50);
}

TEST(AssetPaths, TheNearestAssetsFolderWithSoundsAbove) {
  rt::test::TempDir dir("sf-assets");
  auto root = dir.path();
  std::filesystem::create_directories(root / "assets" / "sounds");
  // This folder is nearer to the executable, but without sounds the search must pass over it and
  // climb to root/assets.
  std::filesystem::create_directories(root / "build" / "release" / "assets");  // no sounds/
  EXPECT_EQ(findAssets(root / "build" / "release" / "sugarfrost"),
            std::filesystem::weakly_canonical(root / "assets"));
  EXPECT_EQ(findAssets("/nonexistent/a/b/sugarfrost"), std::nullopt);
}

// Installed: /usr/games/sugarfrost with /usr/share/games/sugarfrost/{assets,config}.
TEST(AssetPaths, TheInstalledGameFindsItsAssetsAndConfiguration) {
  rt::test::TempDir dir;
  const auto share = dir.path() / "usr" / "share" / "games" / "sugarfrost";
  std::filesystem::create_directories(share / "assets" / "sounds");
  std::filesystem::create_directories(dir.path() / "usr" / "games");
  auto assets = findAssets(dir.path() / "usr" / "games" / "sugarfrost");
  // Stops the test on an empty result, since *assets is dereferenced next.
  ASSERT_EQ(assets, std::filesystem::weakly_canonical(share / "assets"));
  EXPECT_EQ(findConfig(*assets), std::nullopt);
  std::filesystem::create_directories(share / "config");
  // The temporary stream closes at the end of the statement, so the file is complete before
  // findConfig looks for it.
  std::ofstream(share / "config" / "sugarfrost.json") << "{}";
  EXPECT_EQ(findConfig(*assets),
            std::filesystem::weakly_canonical(share) / "config" / "sugarfrost.json");
}

}  // namespace
}  // namespace sf::app
