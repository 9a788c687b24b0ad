// The interface clips and the dialog's texts on the real game, with both string tables.
#include <gtest/gtest.h>

#include "localization/shell_string_table.hpp"
#include "runtime/device/store.hpp"
#include "shell/LeaveUi.hpp"
#include "shell/shared_text.hpp"
#include "shell/text_util.hpp"
#include "shell_fixture.hpp"
#include "support/temp_dir.hpp"

namespace sf::test {
namespace {

class ClipsTest : public ShellTest {
 protected:
  rt::test::TempDir dir{"sf-clips"};
  std::unique_ptr<rt::StoreRegistry> stores;

  void startIn(const std::string& lang) {
    stores = std::make_unique<rt::StoreRegistry>(dir.path());
    TableServices t;
    t.langDir = assetsDir() / "lang";
    t.store = stores->open("localization");
    t.deviceLanguage = [lang] { return lang; };
    LocalizationGAMETITLE::setSharedServices(t);
    setSharedLocText([](rt::DisplayObject& f, const std::string& k, int lines, bool remember,
                        const std::string& c) {
      LocalizationGAMETITLE::INS().locText(f, k, lines, remember, c);
    });
    ShellServices s;
    s.makeStringTable = [t] { return std::make_unique<ShellStringTable>(t); };
    game = std::make_unique<Game>(rt, sounds, assetsDir(), std::move(s));
  }
  void TearDown() override {
    game.reset();
    setSharedLocText({});
    LocalizationGAMETITLE::setSharedServices({});
    stores.reset();
  }
  static std::string upper(const std::string& key) {
    std::string t = LocalizationGAMETITLE::INS().getTxt(key).value_or("?");
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return t;
  }
  static std::string textIn(const rt::DisplayObjectPtr& clip, const char* field) {
    auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(clip);
    return c ? getText(c->getChildByName(field).get()) : "<no clip>";
  }
  // One line, however the fitting broke it.
  static std::string oneLine(std::string t) {
    for (char& c : t)
      if (c == '\n') c = ' ';
    return t;
  }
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
  main().buttonMode = false;
  auto tap = onMain("CaptionTap");
  drive.frames(1);
  EXPECT_EQ(textIn(tap, "txt"), "");  // 10 ms later
  drive.frames(1);
  EXPECT_EQ(textIn(tap, "txt"), upper("IDS_TR_TAP"));
  EXPECT_TRUE(main().buttonMode);
  auto gone = onMain("CaptionPlayAgain");
  drive.frames(1);
  main().removeChild(gone.get());
  drive.frames(3);
  EXPECT_EQ(textIn(gone, "txt"), "");
}

TEST_F(ClipsTest, ReplayAnimationsWaitOnTheirLastFrameAndReplayFromFrame2) {
  startIn("en");
  drive.frames(1);
  const std::tuple<const char*, int, bool> members[] = {{"ReplayA", 40, false},
                                                        {"ReplayB", 22, true},
                                                        {"ReplayC", 55, true},
                                                        {"ReplayD", 19, false},
                                                        {"ReplayE", 20, false}};
  for (auto [symbol, last, hand] : members) {
    SCOPED_TRACE(symbol);
    auto clip = std::dynamic_pointer_cast<rt::AnimatedSprite>(game->art().make(symbol));
    rt.stage().addChild(clip);
    drive.frames(last + 5);
    EXPECT_EQ(clip->currentFrame(), last);
    auto button = clip->getChildByName("play1");
    EXPECT_EQ(button->buttonMode, hand);
    drive.tap(*button);
    EXPECT_LT(clip->currentFrame(), last);
    EXPECT_TRUE(clip->isPlaying());
    drive.frames(last + 5);
    EXPECT_EQ(clip->currentFrame(), last);
    rt.stage().removeChild(clip.get());
  }
}

TEST_F(ClipsTest, TheLoadingScreenAndTheDialogTakeTheSharedTable) {
  startIn("de");
  toTitle();
  auto loading = game->art().make("Loading");
  rt.stage().addChild(loading);
  drive.frames(1);
  EXPECT_EQ(textIn(loading, "loading"), upper("IDS_TR_LOADING"));
  EXPECT_EQ(textIn(loading, "wait"), LocalizationGAMETITLE::INS().getTxt("IDS_TR_PLEASE_WAIT"));
  rt.queueKey(rt::Key::Back);
  drive.frames(2);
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
    for (const char* field : {"loading", "wait", "Loader_txt"})
      if (auto f = art->getChildByName(field)) {
        EXPECT_EQ(getText(f.get()), "") << symbol << field;
      }
    auto bar = art->find(std::string(symbol) == "Loading" ? "progress_bar.bar" : "loadbar.bar");
    ASSERT_TRUE(bar) << symbol;
    EXPECT_EQ(bar->scaleX, 0) << symbol;
  }
}

}  // namespace
}  // namespace sf::test
