// The interface clips and the dialog's texts on the real game, with both string tables.
#include <gtest/gtest.h>

#include "shell/LeaveUi.hpp"
#include "tables_fixture.hpp"

namespace sf::test {
namespace {

class ClipsTest : public TablesTest {
 protected:
  // One line, however the fitting broke it.
  static std::string oneLine(std::string t) {
    for (char& c : t)
      if (c == '\n') c = ' ';
    return t;
  }
  // Puts a clip made from the art library on main(). The returned pointer keeps the clip alive, so
  // its text can still be read after it is removed.
  rt::DisplayObjectPtr onMain(const char* symbol) {
    auto clip = game->art().make(symbol);
    main().addChild(clip);
    return clip;
  }
};

TEST_F(ClipsTest, TitleAndRecipeCaptionsComeFromTheShellsTableInCapitals) {
  startIn("en");
  toTitle();
  auto play =
      std::dynamic_pointer_cast<rt::DisplayObjectContainer>(main().getChildByName("play_btn"));
  EXPECT_EQ(textIn(play->getChildByName("caption"), "txt"), upper("IDS_TR_PLAY"));
  pressChild("play_btn");
  drive.frames(2);
  EXPECT_EQ(oneLine(textIn(main().getChildByName("choose_txt"), "txt")),
            upper("IDS_TR_CHOOSE_RECIPE"));
}

TEST_F(ClipsTest, DelayedCaptionsPlaceLaterOrNotAtAllOnceGone) {
  startIn("en");
  toTitle();
  // Cleared first, so that finding it true below proves the caption set it.
  main().buttonMode = false;
  auto tap = onMain("CaptionTap");
  drive.frames(1);
  EXPECT_EQ(textIn(tap, "txt"), "");  // 10 ms later
  drive.frames(1);
  EXPECT_EQ(textIn(tap, "txt"), upper("IDS_TR_TAP"));
  EXPECT_TRUE(main().buttonMode);
  auto gone = onMain("CaptionPlayAgain");
  drive.frames(1);
  // Removed after one frame, while its text is still pending. The three frames that follow are
  // more than a placed caption needs, so an empty text shows that the delayed step was dropped.
  main().removeChild(gone.get());
  drive.frames(3);
  EXPECT_EQ(textIn(gone, "txt"), "");
}

TEST_F(ClipsTest, ReplayAnimationsWaitOnTheirLastFrameAndReplayFromFrame2) {
  startIn("en");
  drive.frames(1);
  // Symbol, last frame, and whether its play1 button has buttonMode set.
  const std::tuple<const char*, int, bool> members[] = {{"ReplayA", 40, false},
                                                        {"ReplayB", 22, true},
                                                        {"ReplayC", 55, true},
                                                        {"ReplayD", 19, false},
                                                        {"ReplayE", 20, false}};
  for (auto [symbol, last, hand] : members) {
    SCOPED_TRACE(symbol);
    auto clip = std::dynamic_pointer_cast<rt::AnimatedSprite>(game->art().make(symbol));
    rt.stage().addChild(clip);
    // Runs five frames past the end, 45 for ReplayA, so a clip that looped or failed to stop would
    // be on another frame than its last.
    drive.frames(last + 5);
    EXPECT_EQ(clip->currentFrame(), last);
    auto button = clip->getChildByName("play1");
    EXPECT_EQ(button->buttonMode, hand);
    drive.tap(*button);
    // The tap must send the clip back and leave it playing; the second run then has to stop at the
    // same last frame.
    EXPECT_LT(clip->currentFrame(), last);
    EXPECT_TRUE(clip->isPlaying());
    drive.frames(last + 5);
    EXPECT_EQ(clip->currentFrame(), last);
    rt.stage().removeChild(clip.get());
  }
}

TEST_F(ClipsTest, TheLoadingScreenAndTheDialogTakeTheSharedTable) {
  // A language other than English shows that the texts follow the device's language and are not
  // fixed in the art.
  startIn("de");
  toTitle();
  auto loading = game->art().make("Loading");
  rt.stage().addChild(loading);
  drive.frames(1);
  EXPECT_EQ(textIn(loading, "loading"), upper("IDS_TR_LOADING"));
  EXPECT_EQ(textIn(loading, "wait"), LocalizationGAMETITLE::INS().getTxt("IDS_TR_PLEASE_WAIT"));
  rt.queueKey(rt::Key::Back);
  drive.frames(2);
  // A cast to a reference throws if the dialog has another type, so the case fails here and not on
  // a null pointer later.
  auto& ui = dynamic_cast<LeaveUi&>(*main().leaveui);
  auto leave = ui.child<rt::DisplayObjectContainer>("leave_ui");
  EXPECT_EQ(textIn(leave, "exit"), "Spiel beenden?");
  EXPECT_EQ(textIn(leave->getChildByName("leaveui_yes"), "yes"), "JA");
  EXPECT_EQ(textIn(leave->getChildByName("leaveui_no"), "no"), "NEIN");
}

TEST_F(ClipsTest, TheArtShowsNoSampleProgressOrWords) {
  startIn("en");
  for (const char* symbol : {"ShellLoadingBar", "Loading"}) {
    auto art = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(game->art().make(symbol));
    // The two symbols do not share all these fields, so an absent one is skipped. The bar below is
    // required in both.
    for (const char* field : {"loading", "wait", "Loader_txt"})
      if (auto f = art->getChildByName(field)) {
        EXPECT_EQ(getText(f.get()), "") << symbol << field;
      }
    auto bar = art->find(std::string(symbol) == "Loading" ? "progress_bar.bar" : "loadbar.bar");
    ASSERT_TRUE(bar) << symbol;
    // A horizontal scale of zero draws no filled part until some progress is set.
    EXPECT_EQ(bar->scaleX, 0) << symbol;
  }
}

}  // namespace
}  // namespace sf::test
