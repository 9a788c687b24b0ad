// Sound in one true state on every path: at most one music loop sounds at any frame, the
// music toggle shows what is true, and the music is on at the end only if the player left
// it on.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>

#include "shell_fixture.hpp"

namespace sf::test {
namespace {

// The using lines make protected members of the fixture public, because the walks in kPaths are
// lambdas outside the class and reach the game only through a SoundPathTest&. A walk that needs
// another protected member needs another using line here.
class SoundPathTest : public ShellTest {
 public:
  using ShellTest::ads;
  using ShellTest::drive;
  using ShellTest::finishLevel;
  using ShellTest::main;
  using ShellTest::pressChild;
  using ShellTest::rt;
  using ShellTest::toRecipe;

  // Highest number of bgSound loops heard together in one watched frame; two loops that overlap
  // for a single frame leave it at 2 for good.
  int mostLoops = 0;
  // Describes the first mismatch only and stays empty while the toggle has told the truth.
  std::string wrongToggle;

  // Watches every frame from now on.
  void watch() {
    // The callback calls main(), which goes through the game pointer, so start() has to run before
    // the first watched frame.
    rt.frames().add([this] {
      mostLoops = std::max(mostLoops, device->sounding("bgSound"));
      auto m = main().child<rt::AnimatedSprite>("mute_mc");
      // The toggle shows frame 2 while muteVar is set and frame 1 otherwise. Pages without a
      // mute_mc are passed over, and once a mismatch is noted later ones do not overwrite it.
      if (m && wrongToggle.empty() && m->currentFrame() != (main().muteVar ? 2 : 1))
        wrongToggle = "music toggle shows frame " + std::to_string(m->currentFrame()) + " on " +
                      main().currentFrameLabel();
    });
  }
  // Looks the clip up by name on each call, so it presses the toggle of whichever page is up now.
  void toggleMusic() { pressChild("mute_mc"); }
  // The event is only queued here; the frame that follows delivers it, so the walk's next step
  // finds it handled.
  void lifecycle(const char* type) {
    rt.queueLifecycle(type);
    drive.frames(1);
  }
  void key(rt::Key k) {
    rt.queueKey(k);
    drive.frames(1);
  }
  // Call it with a recipe's first level up: finishLevel asserts that a level is there, and four of
  // them bring the walk to the break before level 5.
  void toAdBreak() {
    for (int i = 0; i < 4; ++i) finishLevel();
  }
};

// A walk starts on the title. musicAtEnd sets two expectations at once: true means one loop
// sounding and muteVar false, false means silence and muteVar true.
struct SoundPath {
  const char* name;
  bool withAds;
  std::function<void(SoundPathTest&)> walk;
  bool musicAtEnd;
};

const SoundPath kPaths[] = {
    {"title", false, [](SoundPathTest&) {}, true},
    {"title, recipe choice and first level", false, [](SoundPathTest& t) { t.toRecipe(true); },
     true},
    {"muted on the title, on to the recipe choice", false,
     [](SoundPathTest& t) {
       t.toggleMusic();
       t.pressChild("play_btn");
       t.drive.frames(3);
     },
     false},
    {"muted in a recipe, back to the title", false,
     [](SoundPathTest& t) {
       t.toRecipe(true);  // Cremolo's page has a toggle of its own, the title another
       t.toggleMusic();
       t.main().goStartPage();
       t.drive.frames(3);
     },
     false},
    {"muted, then on again after a level change", false,
     [](SoundPathTest& t) {
       t.toRecipe(true);
       t.toggleMusic();
       t.finishLevel();
       t.toggleMusic();
     },
     true},
    {"music toggled off and on during the title's interstitial wait", true,
     [](SoundPathTest& t) {
       // toRecipe expects the recipe choice two frames after the press, with no ad event between,
       // so the paths with ads press their way through by hand.
       t.pressChild("play_btn");
       t.drive.frames(2);
       // Two presses cancel out, so muteVar is false again when the ad goes away, and the music
       // must then sound once, not twice.
       t.toggleMusic();
       t.toggleMusic();
       t.ads->send(AdServiceApi::SCREEN_DISMISSED);
       t.drive.frames(3);
     },
     true},
    {"muted before the ad break, level 5 rebuilt", true,
     [](SoundPathTest& t) {
       t.pressChild("play_btn");
       t.drive.frames(2);
       t.ads->send(AdServiceApi::SCREEN_DISMISSED);
       t.drive.frames(2);
       t.pressChild("play_btn1");
       t.drive.frames(2);
       t.toggleMusic();
       t.toAdBreak();
       t.ads->send(AdServiceApi::SCREEN_DISMISSED);
       t.drive.frames(3);
     },
     false},
    {"muted before the ad break, switched on again on level 5", true,
     [](SoundPathTest& t) {
       t.pressChild("play_btn");
       t.drive.frames(2);
       // A failed load has to let the player on just as a dismissed ad does, or play_btn1 would
       // not be there to press.
       t.ads->send(AdServiceApi::FAILED_LOAD);
       t.drive.frames(2);
       t.pressChild("play_btn1");
       t.drive.frames(2);
       t.toggleMusic();
       t.toAdBreak();
       t.ads->send(AdServiceApi::SCREEN_DISMISSED);
       t.drive.frames(3);
       // This is the second press of the walk, on a level built while the music was muted, so it
       // must start exactly one loop.
       t.toggleMusic();
       t.drive.frames(2);
     },
     true},
    {"to the background during play, back with a tap on the resume panel", false,
     [](SoundPathTest& t) {
       t.toRecipe(true);
       t.lifecycle(rt::Event::DEACTIVATE);
       t.lifecycle(rt::Event::ACTIVATE);
       t.drive.tap({640, 384});
     },
     true},
    {"muted, to the background and back", false,
     [](SoundPathTest& t) {
       t.toRecipe(true);
       t.toggleMusic();
       t.lifecycle(rt::Event::DEACTIVATE);
       t.lifecycle(rt::Event::ACTIVATE);
       t.drive.tap({640, 384});
     },
     false},
    {"leave dialog answered no, then the keys that tilt and shake", false,
     [](SoundPathTest& t) {
       t.toRecipe(false);
       t.key(rt::Key::Back);
       // A fixed stage point for the dialog's "no"; it has to follow if the dialog's layout moves.
       t.drive.tap({807, 357});
       for (rt::Key k : {rt::Key::Left, rt::Key::Right, rt::Key::Other}) t.key(k);
     },
     true},
    {"music on through the ad break", true,
     [](SoundPathTest& t) {
       t.pressChild("play_btn");
       t.drive.frames(2);
       t.ads->send(AdServiceApi::SCREEN_DISMISSED);
       t.drive.frames(2);
       t.pressChild("play_btn2");
       t.drive.frames(2);
       t.toAdBreak();
       t.ads->send(AdServiceApi::SCREEN_DISMISSED);
       t.drive.frames(3);
     },
     true},
};

// GoogleTest finds this overload through the argument's namespace and prints the path's name
// instead of the struct's raw bytes.
void PrintTo(const SoundPath& p, std::ostream* os) { *os << p.name; }

// ShellTest already brings in testing::Test, so only the parameter interface is added, and
// SoundPathTest itself stays usable with TEST_F.
class SoundPaths : public SoundPathTest, public ::testing::WithParamInterface<SoundPath> {};

TEST_P(SoundPaths, OneLoopAtMostAndTheTogglesTellTheTruth) {
  const SoundPath& p = GetParam();
  start(p.withAds);
  // Goes after start, since the watcher needs the game, and before toTitle, so that the loading
  // screen and the first start of the music are watched too.
  watch();
  toTitle();
  p.walk(*this);
  drive.frames(2);
  EXPECT_LE(mostLoops, 1);
  EXPECT_EQ(wrongToggle, "");
  EXPECT_EQ(device->sounding("bgSound"), p.musicAtEnd ? 1 : 0);
  EXPECT_EQ(main().muteVar, !p.musicAtEnd);
}

INSTANTIATE_TEST_SUITE_P(Shell, SoundPaths, ::testing::ValuesIn(kPaths),
                         [](const ::testing::TestParamInfo<SoundPath>& i) {
                           // Test names may hold only letters, digits and underscores, so "title,
                           // recipe choice" becomes "title__recipe_choice". Two paths must still
                           // differ after this, as GoogleTest refuses duplicate names.
                           std::string n;
                           for (const char* c = i.param.name; *c; ++c)
                             n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           // The cast in the loop above matters because isalnum is undefined for
                           // negative char values.
                           return n;
                         });

TEST_F(SoundPathTest, EffectsStayOffThroughTheLevelUp) {
  start(false);
  toRecipe(true);
  pressChild("sound_mc");
  // Four levels without ads take the game past the level up, where the setting could be lost.
  for (int i = 0; i < 4; ++i) finishLevel();
  drive.frames(3);
  EXPECT_EQ(main().child<rt::AnimatedSprite>("sound_mc")->currentFrame(), 2);
  // Asks for an effect directly, so the test covers the real silence as well as the toggle's
  // picture.
  main().commonSnd("mixer");
  EXPECT_EQ(device->sounding("mixer"), 0);
}

}  // namespace
}  // namespace sf::test
