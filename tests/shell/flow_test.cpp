/*
 * Runs the game over simulated time and checks when it moves between the loading screen, the
 * title, the recipe choice and the levels. Each case starts the game through the ShellTest
 * fixture, navigates with its helpers, steps time with drive and then reads main()'s frame, level
 * and clips. With start(true) there is also an ad service that the test answers by hand, so a
 * screen waiting for an interstitial moves on only once an event is sent.
 */
#include <gtest/gtest.h>

#include "shell/text_util.hpp"
#include "shell_fixture.hpp"

namespace sf::test {
namespace {

// Gives an empty text when bar_content is not on main(), so a missing bar fails a comparison
// instead of crashing.
std::string barText(Mainclass& m) {
  auto bar = m.child<rt::DisplayObjectContainer>("bar_content");
  return bar ? getText(bar->find("Loader_txt").get()) : "";
}

TEST_F(ShellTest, TitleComesAtTheFirstCheckAfterTheFiveSecondTimer) {
  start();
  drive.seconds(2.5);
  EXPECT_EQ(main().currentFrame(), 1);
  // Half of the five seconds gives 50%.
  EXPECT_EQ(barText(main()), "50%");
  drive.seconds(3.0);  // 5.5 s: bar full, timer ended, no check yet
  EXPECT_EQ(main().currentFrame(), 1);
  EXPECT_EQ(barText(main()), "100%");
  EXPECT_TRUE(main().interstitialSkip == 1);
  drive.seconds(1.1);  // 6.6 s
  EXPECT_EQ(main().currentFrame(), 2);
  EXPECT_FALSE(main().preloaderActive);
}

TEST_F(ShellTest, SlowFramesDelayTheTitleButNeverBeforeTheTimer) {
  start();
  // Filling goes by frames while the timer goes by time: 15 s at 10 frames a second is 150 frames.
  // After 10 s the timer has ended but only 100 of them have passed, so the title must still wait.
  rt.setFrameIntervalMs(100);  // 10 frames a second: the bar fills in 15 s
  drive.seconds(10);
  EXPECT_EQ(main().currentFrame(), 1);
  EXPECT_EQ(main().interstitialSkip, 1);
  drive.seconds(5.05);
  EXPECT_EQ(barText(main()), "100%");
  EXPECT_EQ(main().currentFrame(), 1);
  drive.seconds(1.1);
  EXPECT_EQ(main().currentFrame(), 2);
}

TEST_F(ShellTest, FrameOneRunsAgainWithoutMakingItsServicesTwice) {
  start(true);
  toTitle();
  // Going back to frame 1 runs the start-up again, with a new wait before the title. The ad
  // service from the first run has to be reused.
  main().gotoAndStop(1);
  drive.seconds(6.2);
  EXPECT_EQ(main().currentFrame(), 2);
  EXPECT_EQ(adServicesMade, 1);
  EXPECT_EQ(ads->destroyed, 1);  // the second start-up destroyed the banner
}

// Art asked for ahead lets go of its copy once its screen is up, and keeps what is still to come.
TEST_F(ShellTest, AskedForArtIsLetGoOnceItsScreenShows) {
  start();
  drive.seconds(1);  // the loading bar asks for the title and the loading screen
  auto asked = rt.takePrepareRequests();
  // Each request is a container that has children for as long as it holds its art, so counting the
  // non-empty ones tells how many are still held.
  ASSERT_EQ(asked.size(), 3u);
  auto holding = [&] {
    int n = 0;
    for (auto& r : asked)
      n += dynamic_cast<const rt::DisplayObjectContainer&>(*r).numChildren() > 0;
    return n;
  };
  EXPECT_EQ(holding(), 3);
  toTitle();
  EXPECT_EQ(holding(), 1);  // the loading screen shows later
  pressChild("play_btn");
  drive.frames(2);
  EXPECT_EQ(holding(), 0);
}

TEST_F(ShellTest, RecipeChoiceStartsLevelOneOfEachRecipe) {
  start();
  toRecipe(true);
  EXPECT_EQ(main().currentFrameLabel(), "gamepage1");
  auto level = main().bgClip;
  ASSERT_TRUE(level);
  EXPECT_EQ(level->symbol, "Cremolo.level1");
  // The level has to hang inside the page's container, not just be stored in bgClip.
  EXPECT_TRUE(main().cont_mc()->contains(level.get()));
}

TEST_F(ShellTest, AdvanceUsesTheCurtainExceptBeforeLevelFive) {
  start();
  toRecipe(false);
  auto curtain = main().getChildByName("screen_mc");
  auto first = main().bgClip;
  ASSERT_TRUE(first);
  advance();
  // 0.55 s in all, so at 0.6 s the curtain is down at 354. The level changes behind it, and it
  // then rises 2000 units to rest at -1646.
  drive.seconds(0.6);  // 50 ms, then the curtain's 0.5 s
  EXPECT_NEAR(curtain->y, 354, 1);
  EXPECT_EQ(main().lev, 2);
  EXPECT_NE(main().bgClip, first);
  drive.seconds(1.6);
  EXPECT_NEAR(curtain->y, -1646, 1);

  finishLevel();
  finishLevel();
  ASSERT_EQ(main().lev, 4);
  auto page = main().cont_mc();
  // These pointers keep the old level and curtain alive after the page is rebuilt, so the
  // comparisons below are with real objects and a new one cannot reuse an old address.
  auto level4 = main().bgClip;
  auto curtainBefore = main().getChildByName("screen_mc");
  finishLevel();
  EXPECT_EQ(main().lev, 5);
  // The level-up frame rebuilt the page: new container, new curtain that never came down.
  EXPECT_NE(main().cont_mc(), page);
  EXPECT_NE(main().getChildByName("screen_mc"), curtainBefore);
  EXPECT_NEAR(curtainBefore->y, -1646, 1);
  EXPECT_FALSE(main().cont_mc()->contains(level4.get()));
  ASSERT_TRUE(main().bgClip);
  EXPECT_NE(main().bgClip, level4);
  EXPECT_EQ(main().currentFrameLabel(), "gamepage2");
}

TEST_F(ShellTest, MoreButtonHiddenOnLevelsOneToFourOnBothRecipes) {
  for (bool cremolo : {true, false}) {
    SCOPED_TRACE(cremolo ? "Cremolo" : "Glazo");
    start();
    toRecipe(cremolo);
    for (int lev = 1; lev <= 6; ++lev) {
      ASSERT_EQ(main().lev, lev);
      EXPECT_EQ(main().more_btn()->visible, lev >= 5) << "level " << lev;
      if (lev < 6) finishLevel();
    }
    // The old game is destroyed before the next round starts another.
    game.reset();
  }
}

TEST_F(ShellTest, AdvanceAtLevelSeventeenDoesNothing) {
  start();
  toRecipe(true);
  // Set by hand to reach the upper limit without playing. Three seconds is far longer than the
  // curtain needs to come down, so a level and curtain that have not moved show that nothing was
  // begun.
  main().lev = 17;
  main().removefun4();
  drive.seconds(3);
  EXPECT_EQ(main().lev, 17);
  EXPECT_NEAR(main().getChildByName("screen_mc")->y, -1646, 1);
}

TEST_F(ShellTest, ButtonsArePlacedByRecipeAndLevel) {
  struct Case {
    bool cremolo;
    int lev;
    double soundX, muteX, moreX;
  } cases[] = {{true, 8, 744.45, 840.85, 466.85},  {true, 3, 1103.25, 1207.35, 86.85},
               {false, 1, 502.45, 594.85, 86.85},  {false, 2, 502.45, 594.85, 86.85},
               {false, 6, 744.45, 840.85, 466.85}, {false, 4, 1103.25, 1207.35, 86.85}};
  start();
  toRecipe(true);
  for (auto c : cases) {
    main().lev = c.lev;
    if (c.cremolo)
      main().initFun4();
    else
      main().initFun5();
    EXPECT_DOUBLE_EQ(main().getChildByName("sound_mc")->x, c.soundX) << c.lev;
    EXPECT_DOUBLE_EQ(main().getChildByName("mute_mc")->x, c.muteX) << c.lev;
    EXPECT_DOUBLE_EQ(main().getChildByName("more_btn")->x, c.moreX) << c.lev;
  }
}

TEST_F(ShellTest, BothInterstitialEventsShowTheRecipeChoiceOnceAndMusicOnce) {
  start(true);
  toTitle();
  // Music starts are counted from here, so the check below sees only those caused by the two
  // events.
  int before = musicStarts();
  pressChild("play_btn");
  EXPECT_EQ(ads->interstitialsAsked, 1);
  EXPECT_TRUE(main().preloaderActive);
  EXPECT_EQ(main().currentFrame(), 2);
  int arrivals = 0;
  // Counts the runs of frame 3, since the frame number alone would not show a second arrival.
  main().addFrameScript(3, [&] {
    ++arrivals;
    main().stop();
  });
  ads->send(AdServiceApi::SCREEN_DISMISSED);
  // A second event for the same interstitial must find nothing left to do.
  ads->send(AdServiceApi::FAILED_LOAD);
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(main().currentFrame(), 3);
  EXPECT_EQ(musicStarts(), before + 1);
  EXPECT_FALSE(main().preloaderActive);
}

TEST_F(ShellTest, AdBreakBeforeLevelFiveWaitsForTheInterstitial) {
  start(true);
  toTitle();
  pressChild("play_btn");
  // A failed load ends the wait just as a dismissed ad does.
  ads->send(AdServiceApi::FAILED_LOAD);
  drive.frames(2);
  pressChild("play_btn1");
  drive.frames(2);
  // Three finished levels lead from level 1 to level 4.
  for (int i = 0; i < 3; ++i) finishLevel();
  auto level4 = main().bgClip;
  advance();
  drive.seconds(0.2);
  EXPECT_EQ(main().lev, 5);
  // The first request came from play_btn, the second from this advance.
  EXPECT_EQ(ads->interstitialsAsked, 2);
  EXPECT_EQ(main().bgClip, level4);  // still waiting
  ads->send(AdServiceApi::SCREEN_DISMISSED);
  ads->send(AdServiceApi::FAILED_LOAD);
  drive.frames(2);
  ASSERT_TRUE(main().bgClip);
  EXPECT_NE(main().bgClip, level4);
  // The whole run has one hide followed by one show, although two interstitials were asked for.
  EXPECT_EQ(ads->visibility, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace sf::test
