// The leave and resume dialog on the real game.
#include "shell/LeaveUi.hpp"

#include <gtest/gtest.h>

#include "shell_fixture.hpp"

namespace sf::test {
namespace {

class LeaveUiTest : public ShellTest {
 protected:
  std::vector<std::string> events;

  // Brings the game to a level with the dialog's events recorded. The first frame comes before
  // ui() is used, because ui() needs leaveui to exist. With ads the interstitial has to be
  // answered by hand before the recipe choice appears.
  void startPlaying(bool withAds = false) {
    start(withAds);
    drive.frames(1);
    for (const char* type : {LeaveUi::EVENT_RESUME_OPEN, LeaveUi::EVENT_LEAVE_OPEN,
                             LeaveUi::EVENT_RESUME_CLOSE, LeaveUi::EVENT_LEAVE_CLOSE})
      ui().addEventListener(type, [this](rt::Event& e) { events.push_back(e.type()); });
    if (withAds) {
      toTitle();
      pressChild("play_btn");
      drive.frames(2);
      ads->send(AdServiceApi::SCREEN_DISMISSED);
      drive.frames(2);
      pressChild("play_btn1");
      drive.frames(2);
    } else {
      toRecipe(true);
    }
  }
  LeaveUi& ui() { return dynamic_cast<LeaveUi&>(*main().leaveui); }
  // The dialog counts as up while it is on a stage. A null leaveui is tested first, so this can be
  // asked at any time, unlike ui().
  bool up() const {
    return game->main().leaveui && dynamic_cast<LeaveUi&>(*game->main().leaveui).stage();
  }
  rt::DisplayObjectPtr panel(const char* name) { return ui().getChildByName(name); }
  bool shows(const char* name) { return up() && panel(name)->visible; }
  // Queued input is handled during a frame, so one is run before the caller checks anything.
  void key(rt::Key k) {
    rt.queueKey(k);
    drive.frames(1);
  }
  void lifecycle(const char* type) {
    rt.queueLifecycle(type);
    drive.frames(1);
  }
  void pressOn(const char* panelName, const char* button) {
    auto p = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(panel(panelName));
    ASSERT_TRUE(p);
    drive.tap(*p->getChildByName(button));
  }
};

TEST_F(LeaveUiTest, BackOpensTheLeavePanelNoClosesItYesEndsTheGame) {
  startPlaying();
  key(rt::Key::Back);
  EXPECT_FALSE(rt.app().exitRequested());
  EXPECT_TRUE(shows("leave_ui"));
  EXPECT_FALSE(panel("resume_ui")->visible);
  EXPECT_FALSE(ui().resumeOn());
  EXPECT_EQ(ui().parent(), &rt.stage());
  // The last child is drawn on top, so the dialog covers the game.
  EXPECT_EQ(rt.stage().getChildAt(rt.stage().numChildren() - 1).get(), &ui());
  // The dialog is centred: 1216 plus twice 32 is 1280, and 729 plus twice 19.5 is 768.
  EXPECT_DOUBLE_EQ(ui().x, 32);
  EXPECT_DOUBLE_EQ(ui().y, 19.5);
  EXPECT_EQ(ui().uiWidth(), 1216);
  EXPECT_EQ(ui().uiHeight(), 729);
  EXPECT_EQ(device->sounding("bgSound"), 1);  // the leave panel leaves the sound alone
  pressOn("leave_ui", "leaveui_no");
  EXPECT_FALSE(up());
  EXPECT_EQ(device->sounding("bgSound"), 1);
  EXPECT_FALSE(rt.app().exitRequested());
  key(rt::Key::Menu);
  EXPECT_TRUE(shows("leave_ui"));
  pressOn("leave_ui", "leaveui_yes");
  EXPECT_TRUE(rt.app().exitRequested());
  // All four event types are recorded, so this list also shows that closing with No sends no
  // event.
  EXPECT_EQ(events, (std::vector<std::string>{"LEAVEUI_LEAVE_OPEN", "LEAVEUI_LEAVE_OPEN"}));
}

TEST_F(LeaveUiTest, TheBackgroundSilencesTheGameAndOneTapBringsTheMusicBackOnce) {
  startPlaying();
  main().commonSnd("mixer");
  // Going to the background stops the music and the mixer loop together, and only the music is
  // restored later.
  lifecycle(rt::Event::DEACTIVATE);
  EXPECT_TRUE(shows("resume_ui"));
  EXPECT_FALSE(panel("leave_ui")->visible);
  EXPECT_TRUE(ui().resumeOn());
  EXPECT_TRUE(device->voices().empty());
  lifecycle(rt::Event::ACTIVATE);
  EXPECT_TRUE(shows("resume_ui"));  // coming back alone does not resume
  // The middle of the stage; no particular button has to be hit.
  drive.tap({640, 384});
  EXPECT_FALSE(up());
  EXPECT_FALSE(ui().resumeOn());
  EXPECT_EQ(device->sounding("bgSound"), 1);
  EXPECT_EQ(device->sounding("mixer"), 0);  // a silenced loop stays silent
  EXPECT_EQ(events, (std::vector<std::string>{"LEAVEUI_RESUME_OPEN", "LEAVEUI_RESUME_CLOSE"}));
}

TEST_F(LeaveUiTest, BackOverTheResumePanelAndNoLeavesTheSoundOff) {
  startPlaying();
  lifecycle(rt::Event::DEACTIVATE);
  // The leave panel takes the place of the resume panel and clears resumeOn. No then closes the
  // dialog without the tap that would have resumed the sound, so it stays off until
  // activateSound(true) is called.
  key(rt::Key::Back);
  EXPECT_TRUE(shows("leave_ui"));
  EXPECT_FALSE(panel("resume_ui")->visible);
  EXPECT_FALSE(ui().resumeOn());
  pressOn("leave_ui", "leaveui_no");
  EXPECT_FALSE(up());
  EXPECT_EQ(device->sounding("bgSound"), 0);
  main().activateSound(true);
  EXPECT_EQ(device->sounding("bgSound"), 1);
}

TEST_F(LeaveUiTest, AbsencesCausedByAdsOrPromotionsOpenNoPanel) {
  start();
  drive.frames(2);
  lifecycle(rt::Event::DEACTIVATE);  // loading screen: preloaderActive
  EXPECT_FALSE(up());
  toTitle();
  // The flag excuses one absence. The first DEACTIVATE uses it up and keeps the music playing; the
  // next one opens the resume panel as usual.
  main().adNetworkInterstitial = true;  // an outside page was opened
  lifecycle(rt::Event::DEACTIVATE);
  EXPECT_FALSE(up());
  EXPECT_FALSE(main().adNetworkInterstitial);  // for that one absence only
  EXPECT_EQ(device->sounding("bgSound"), 1);
  lifecycle(rt::Event::ACTIVATE);
  lifecycle(rt::Event::DEACTIVATE);
  EXPECT_TRUE(shows("resume_ui"));
}

TEST_F(LeaveUiTest, TheBannerAdIsHiddenWhileAPanelIsUp) {
  startPlaying(true);
  // Forgets what was recorded on the way to the level, so that only changes made by the panels
  // count.
  ads->visibility.clear();
  key(rt::Key::Back);
  EXPECT_EQ(ads->visibility, std::vector<bool>{false});
  key(rt::Key::Back);  // already up: nothing more
  pressOn("leave_ui", "leaveui_no");
  // Two presses of Back gave one hide, matched by one show when the dialog closed.
  EXPECT_EQ(ads->visibility, (std::vector<bool>{false, true}));
}

TEST_F(LeaveUiTest, OtherKeysLeaveTheSoundAloneAndOpenNothing) {
  startPlaying();
  for (rt::Key k : {rt::Key::Search, rt::Key::Left, rt::Key::Right, rt::Key::Space, rt::Key::Other})
    key(k);
  EXPECT_FALSE(up());
  EXPECT_EQ(device->sounding("bgSound"), 1);
}

TEST_F(LeaveUiTest, ExitingSilencesEverything) {
  startPlaying();
  lifecycle(rt::Event::EXITING);
  EXPECT_TRUE(device->voices().empty());
}

// Builds the dialog without a game, on a host that has only the activateSound callback set. Going
// to the background must then neither open a panel nor touch the sound, while Back still opens the
// leave panel.
TEST(LeaveUiHostless, AHostWithoutTheFlagsGetsNoResumePanel) {
  // Declared before the dialog, which uses its stage, so it is destroyed after it.
  rt::Runtime rt;
  rt::art::Library art;
  ASSERT_TRUE(art.load(assetsDir() / "art").empty());
  int silenced = 0;
  LeaveUiHost host;
  // Counts only the calls that turn the sound off.
  host.activateSound = [&](bool on) { silenced += on ? 0 : 1; };
  auto ui = std::make_shared<LeaveUi>(art, rt.stage(), host, 400);
  // Both tested sizes fit three fifths of the width with the fraction dropped: 400 gives 240, and
  // 1216 gives 729.
  EXPECT_EQ(ui->uiHeight(), 240);
  rt.queueLifecycle(rt::Event::DEACTIVATE);
  rt.advanceFrames(1);
  EXPECT_FALSE(ui->stage());
  EXPECT_EQ(silenced, 0);
  rt.queueKey(rt::Key::Back);
  rt.advanceFrames(1);
  EXPECT_TRUE(ui->stage());
  EXPECT_FALSE(rt.app().exitRequested());
}

}  // namespace
}  // namespace sf::test
