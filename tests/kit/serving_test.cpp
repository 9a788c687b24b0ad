// The serving levels (Cremolo 8, Glazo 6) on the real game, driven like a player would.
#include <gtest/gtest.h>

#include "kit/serving_level.hpp"
#include "runtime/gfx/stage_renderer.hpp"
#include "shell_fixture.hpp"

namespace sf::test {
namespace {

using kit::ServingLevel;

class ServingTest : public ShellTest {
 protected:
  ServingLevel* level = nullptr;

  void enter(bool cremolo, bool withAds = false) {
    start(withAds);
    if (withAds) {
      toTitle();
      pressChild("play_btn");
      ASSERT_TRUE(ads);
      ads->send(AdServiceApi::SCREEN_DISMISSED);  // the title's interstitial
      drive.frames(2);
      pressChild(cremolo ? "play_btn1" : "play_btn2");
      drive.frames(2);
    } else {
      toRecipe(cremolo);
    }
    main().cont_mc()->removeChild(main().bgClip.get());
    main().lev = cremolo ? 8 : 6;
    if (cremolo)
      main().initFun4();
    else
      main().initFun5();
    drive.frames(2);
    level = dynamic_cast<ServingLevel*>(main().bgClip.get());
    ASSERT_TRUE(level) << "no serving level";
    drive.seconds(2.6);  // the plate grows in, the panel slides in
  }
  rt::DisplayObjectPtr at(const std::string& path) { return level->find(path); }
  rt::AnimatedSpritePtr clip(const std::string& path) {
    return level->findAs<rt::AnimatedSprite>(path);
  }
  int played(const char* name) {
    int n = 0;
    for (auto& r : device->records(rt::NullSoundDevice::Action::Play))
      if (r.name == name) ++n;
    return n;
  }
  void choose(int category, int option) {
    drive.tap(*at("panel.c" + std::to_string(category)));
    drive.seconds(1.1);
    drive.tap(*at("panel1.c" + std::to_string(option)));
    drive.seconds(1.1);
  }
  // Stage point of a level point (the level stands at the origin in the game).
  rt::Point stage(double x, double y) { return level->localToGlobal({x, y}); }
  void toEating() {
    choose(1, 2);
    drive.tap(*at("done_bt"));
    drive.frames(2);
    ASSERT_TRUE(level->eating());
  }
  void eat() {
    for (rt::Point p : {stage(560, 470), stage(640, 500), stage(600, 550)}) drive.tap(p);
  }
};

TEST_F(ServingTest, ACategoryAloneShowsItsOptionsAndOnlyAnOptionChangesThePlate) {
  enter(true);
  auto plate = clip("plate");
  auto options = clip("panel1");
  EXPECT_NEAR(plate->scaleX, 1, 1e-6);
  drive.tap(*at("panel.c3"));
  drive.seconds(1.1);
  EXPECT_EQ(options->currentFrame(), 3);
  EXPECT_NEAR(options->x, 1183.45, 0.01);
  EXPECT_EQ(plate->currentFrame(), 1);
  EXPECT_EQ(clip("plate.s")->currentFrame(), 1);
  drive.tap(*at("panel1.c4"));
  EXPECT_EQ(plate->currentFrame(), 3);
  EXPECT_EQ(clip("plate.s")->currentFrame(), 5);
  // Another category first: the plate stays as it is until an option is pressed.
  drive.tap(*at("panel.c2"));
  EXPECT_EQ(plate->currentFrame(), 3);
  drive.tap(*at("panel1.c1"));
  EXPECT_EQ(plate->currentFrame(), 2);
  EXPECT_EQ(clip("plate.s")->currentFrame(), 2);
  EXPECT_EQ(level->str, 2);
  EXPECT_EQ(level->str4, 1);
  EXPECT_EQ(played("click"), 4);
}

TEST_F(ServingTest, DoneActsOnceAndExactlyThreeBitesInsideTheZoneEndTheMeal) {
  enter(true);
  toEating();
  auto done = at("done_bt");
  drive.tap(done->localToGlobal({0, 0}));  // again, during its exit
  int layers = 0;
  for (auto& c : level->children()) layers += c == level->cover().layer()->view() ? 1 : 0;
  EXPECT_EQ(layers, 1);
  // The border and outside are no bites.
  for (rt::Point p : {stage(500, 500), stage(700, 500), stage(600, 400), stage(600, 600),
                      stage(450, 500), stage(720, 500)})
    drive.tap(p);
  EXPECT_EQ(level->cout, 0);
  EXPECT_EQ(played("eatsound"), 0);
  auto plate = at("mc.plate");
  ASSERT_TRUE(plate);
  eat();
  EXPECT_EQ(level->cout, 3);
  EXPECT_EQ(played("eatsound"), 3);
  EXPECT_EQ(plate->alpha, 0);
  EXPECT_FALSE(at("hint_ani")->visible);
  drive.tap(stage(600, 500));  // a fourth is no bite
  EXPECT_EQ(level->cout, 3);
  drive.seconds(0.85);
  EXPECT_EQ(plate->alpha, 1);
  EXPECT_TRUE(level->endScreen());
  // The plate keeps its bites: the layer is off the level but still its container's mask.
  ASSERT_TRUE(at("mc")->mask());
  EXPECT_FALSE(at("mc")->mask()->parent());
  EXPECT_TRUE(at("mc")->mask()->visible);
  EXPECT_FALSE(at("mc")->mask()->mouseEnabled);
}

TEST_F(ServingTest, GlazoBitesInItsWiderZoneAndClicksOnDone) {
  enter(false);
  choose(4, 1);
  int clicks = played("click");
  drive.tap(*at("done_bt"));
  EXPECT_EQ(played("click"), clicks + 1);
  drive.tap(stage(750, 500));  // the border
  EXPECT_EQ(level->cout, 0);
  drive.tap(stage(740, 500));
  EXPECT_EQ(level->cout, 1);
}

TEST_F(ServingTest, AgainActsOnlyOnTheEndScreenAndLeadsToTheTitleWithLevelOne) {
  enter(true);
  toEating();
  auto again = at("again_btn");
  drive.tap(again->localToGlobal({0, 0}));  // armed only once the end screen comes
  EXPECT_EQ(main().currentFrameLabel(), "gamepage1");
  eat();
  drive.seconds(0.85 + 2.1);
  EXPECT_FALSE(main().more_btn()->visible);
  EXPECT_NEAR(again->x, 1065, 0.01);
  EXPECT_NEAR(at("more_btn")->x, 1070, 0.01);
  EXPECT_NEAR(at("lumaroMc")->x, 16, 0.01);
  drive.tap(*again);
  drive.frames(2);
  EXPECT_EQ(main().currentFrameLabel(), "startpage");
  EXPECT_EQ(main().lev, 1);
  EXPECT_TRUE(main().more_btn()->visible);
  // The level that went hears nothing more: a press where the plate was bites nothing.
  int bites = played("eatsound");
  drive.tap(stage(600, 500));
  EXPECT_EQ(played("eatsound"), bites);
}

// The end screen asks ahead for the title, so that the title's first frame draws little
// (about a tenth of what it draws unprepared: the buttons that changed, a few small pieces).
TEST_F(ServingTest, TheTitleAfterTheEndScreenWasDrawnAhead) {
  enter(true);
  rt::StageRenderer::Options o;
  o.prepareBudgetMs = 1e9;  // pixel counts, not time, decide here
  rt::StageRenderer renderer(o);
  std::int64_t titlePixels = -1;
  rt.takePrepareRequests();  // what earlier screens asked for
  rt.setRenderer([&] {
    for (auto& root : rt.takePrepareRequests()) renderer.prepare(std::move(root));
    renderer.render(rt.stage());
    if (titlePixels < 0 && main().currentFrameLabel() == "startpage")
      titlePixels = renderer.stats().pixelsMade;
  });
  toEating();
  eat();
  drive.seconds(0.85 + 2.1 + 1);
  drive.tap(*at("again_btn"));
  drive.frames(2);
  rt.setRenderer({});
  ASSERT_GE(titlePixels, 0) << "no title";
  EXPECT_LT(titlePixels, 200'000);  // 1,250,000 unprepared
}

TEST_F(ServingTest, WithoutAdSupportTheEndScreenAsksForNoInterstitial) {
  enter(true);
  toEating();
  eat();
  drive.seconds(0.85 + 2.1);
  EXPECT_TRUE(level->endScreen());
  EXPECT_FALSE(main().adNetworkInterstitial);
}

TEST_F(ServingTest, WithAdSupportTheEndScreenHidesTheBannerForTheInterstitial) {
  enter(true, true);
  toEating();
  eat();
  std::size_t asked = ads->visibility.size();
  drive.seconds(0.85 + 1.5);
  EXPECT_EQ(ads->visibility.size(), asked);  // only once the banner slot is in
  drive.seconds(0.6);
  ASSERT_EQ(ads->visibility.size(), asked + 1);
  EXPECT_FALSE(ads->visibility.back());
}

}  // namespace
}  // namespace sf::test
