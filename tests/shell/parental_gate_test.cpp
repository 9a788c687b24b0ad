// The grown-up check in front of pages outside the game, on the manual clock: a grown-up gets
// through in a few seconds, random tapping almost never does, and the links out of the ad and
// rating stand-ins leave the game (page, reports, choices) only after a passed gate.
#include "shell/parental_gate.hpp"

#include <gtest/gtest.h>

#include <random>

#include "platform/native_card.hpp"
#include "platform/native_layer.hpp"
#include "platform/stand_in_ad_client.hpp"
#include "platform/stand_in_interstitial_network.hpp"
#include "platform/stand_in_rating_dialog.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/device/device.hpp"
#include "runtime/device/store.hpp"
#include "shell/outside_page.hpp"
#include "support/driver.hpp"
#include "support/temp_dir.hpp"

namespace sf {
namespace {

// Ways of dealing with a gate. Only Pass gets through; the others end it by its close button, by
// holding a shape out of turn, or by too short a hold.
enum class Answer { Pass, Cancel, WrongShape, LetGoTooSoon };

class ParentalGateTest : public ::testing::Test {
 protected:
  rt::Runtime rt;
  rt::test::Driver drive{rt};
  rt::test::TempDir dir{"sf-gate"};
  std::unique_ptr<rt::DeviceServices> device;
  std::shared_ptr<platform::NativeLayer> layer = platform::NativeLayer::attach(rt.stage());

  ParentalGateTest() {
    rt::DeviceArgs args;
    args.dataDir = dir.path().string();
    device = std::make_unique<rt::DeviceServices>(rt, args);
    // The gate is a global setting that openOutsidePage consults, which is why the destructor
    // clears it again: a later test must not be left with a gate on this test's layer.
    setOutsideGate(ParentalGate::in(layer));
  }
  ~ParentalGateTest() override {
    setOutsideGate({});
    layer->detach();
  }

  // Null when no gate is up, which is how the tests see that one has ended.
  std::shared_ptr<ParentalGate> gate() const {
    return std::dynamic_pointer_cast<ParentalGate>(layer->getChildByName(ParentalGate::NAME));
  }
  const std::vector<std::string>& opened() const { return device->urls().opened(); }

  // The centre is worked out before the press, so the release lands on the same point even if the
  // shape changes or goes away meanwhile.
  void hold(const rt::DisplayObject& shape, double seconds) {
    const rt::Point p = drive.centreOf(shape);
    drive.press(p);
    drive.seconds(seconds);
    drive.release(p);
  }
  // Answers the gate that is up as a grown-up would, or gets it wrong in one way.
  void answer(Answer a) {
    // This pointer owns the gate, so it can still be asked for its next shape after the layer has
    // let it go.
    auto g = gate();
    ASSERT_TRUE(g);
    switch (a) {
      case Answer::Pass:
        while (auto next = g->nextShape()) hold(*next, 0.7);
        break;
      case Answer::Cancel:
        // One correct hold comes first, so the gate is closed with progress already made.
        hold(*g->nextShape(), 0.7);
        drive.tap(*g->getChildByName(ParentalGate::CLOSE_BUTTON));
        break;
      case Answer::WrongShape:
        hold(*g->nextShape(), 0.7);
        for (int i = 0; i < ParentalGate::SHAPES; ++i) {
          auto s = g->getChildByName("shape" + std::to_string(i));
          // Picks the first shape that is not the one asked for. The loop stops there because a
          // single wrong hold already ends the gate.
          if (s != g->nextShape()) {
            hold(*s, 0.7);
            break;
          }
        }
        break;
      case Answer::LetGoTooSoon:
        // The shape is right, but 0.2 s is too short and ends the gate.
        hold(*g->nextShape(), 0.2);
        break;
    }
    // Gives the gate a frame to finish before the caller looks.
    drive.frames(1);
  }
};

TEST_F(ParentalGateTest, AGrownUpGetsThroughInAFewSecondsAndOnlyThenThePageOpens) {
  std::vector<bool> answers;
  openOutsidePage("https://example.org/a", [&](bool ok) { answers.push_back(ok); });
  ASSERT_TRUE(gate());
  EXPECT_TRUE(opened().empty());
  // Time is read from the manual clock, so the limit of five seconds measures the holds themselves
  // and not the speed of the machine.
  const double start = rt.nowMs();
  answer(Answer::Pass);
  EXPECT_LT(rt.nowMs() - start, 5000);
  EXPECT_EQ(opened(), std::vector<std::string>{"https://example.org/a"});
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_FALSE(gate());

  // A refused address after a passed gate is answered false.
  openOutsidePage("javascript:alert(1)", [&](bool ok) { answers.push_back(ok); });
  answer(Answer::Pass);
  // A refused address is answered false, whereas a cancelled or failed gate gives no answer at
  // all.
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

TEST_F(ParentalGateTest, CancellingOrFailingOpensNothingAndAnswersNothing) {
  for (Answer a : {Answer::Cancel, Answer::WrongShape, Answer::LetGoTooSoon}) {
    SCOPED_TRACE(static_cast<int>(a));
    int answers = 0;
    openOutsidePage("https://example.org/a", [&](bool) { ++answers; });
    answer(a);
    EXPECT_FALSE(gate());
    EXPECT_TRUE(opened().empty());
    EXPECT_EQ(answers, 0);
  }
  // The next press shows a fresh gate, which still works.
  int answers = 0;
  openOutsidePage("https://example.org/b", [&](bool) { ++answers; });
  answer(Answer::Pass);
  EXPECT_EQ(answers, 1);
}

TEST_F(ParentalGateTest, WithoutAGateThePageOpensAtOnce) {
  // An empty gate means no check, so the page opens and is answered within the call itself, with
  // no frame run.
  setOutsideGate({});
  bool answered = false;
  openOutsidePage("https://example.org/a", [&](bool ok) { answered = ok; });
  EXPECT_TRUE(answered);
  EXPECT_FALSE(gate());
  EXPECT_EQ(opened().size(), 1u);
}

TEST_F(ParentalGateTest, RandomTappingGetsThroughLessThanOnceInAHundredTries) {
  // A fixed seed makes the same taps on every run, so the result does not vary.
  std::mt19937 rng(2112);
  // Taps on the card itself, where the shapes are, short and long.
  std::uniform_real_distribution<double> x(330, 950), y(170, 600), heldFor(0.02, 1.5);
  constexpr int kTries = 400;
  int passes = 0;
  for (int t = 0; t < kTries; ++t) {
    bool passed = false;
    openOutsidePage("https://example.org/a", [&](bool) { passed = true; });
    // At most 60 taps a try, fewer when the gate ends or hides.
    for (int tap = 0; tap < 60 && gate() && gate()->visible; ++tap) {
      // Braces fix the order of the two draws, x before y, which keeps the sequence repeatable.
      const rt::Point p{x(rng), y(rng)};
      drive.press(p);
      drive.seconds(heldFor(rng));
      drive.release(p);
    }
    drive.frames(1);
    if (auto g = gate()) {  // still up after all those taps: a grown-up closes it
      // Closing the gate also drops its pending answer, which refers to this round's passed
      // variable.
      drive.tap(*g->getChildByName(ParentalGate::CLOSE_BUTTON));
      drive.frames(1);
    }
    passes += passed;
  }
  // With 400 tries, three passes are allowed and four fail.
  EXPECT_LT(passes * 100, kTries) << passes << " of " << kTries;
}

// ---- The links out of the stand-ins ----

class GatedLinkTest : public ParentalGateTest {
 protected:
  platform::OpenUrl open = [](const std::string& url, platform::OpenUrl::Then then) {
    openOutsidePage(url, std::move(then));
  };
  platform::StandInSettings plan;
  // Taps the named area on the first card in the layer that has it, and fails the test if none
  // does.
  void tapArea(const char* name) {
    for (int i = 0; i < layer->numChildren(); ++i)
      if (auto card = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(layer->getChildAt(i)))
        if (auto a = card->getChildByName(name)) {
          drive.tap(*a);
          drive.frames(1);
          return;
        }
    ADD_FAILURE() << "no " << name;
  }
};

TEST_F(GatedLinkTest, AnInterstitialsClickLeavesOnlyAfterAPassedGate) {
  // Pass has to stay last: opened() keeps growing across the rounds, so a count of zero after a
  // later failure would no longer hold.
  for (Answer a : {Answer::Cancel, Answer::WrongShape, Answer::LetGoTooSoon, Answer::Pass}) {
    SCOPED_TRACE(static_cast<int>(a));
    // With no load delay, two frames are enough for the ad to be ready.
    plan.adLoadMs = 0;
    auto client = std::make_shared<platform::StandInAdClient>(layer, plan, open, 768);
    int left = 0;
    AdClient::Reports reports;
    reports.leaveApplication = [&] { ++left; };
    client->setReports(reports);
    client->loadInterstitial("unit", true, "");
    drive.frames(2);
    ASSERT_TRUE(client->showingInterstitial());
    tapArea(platform::CLICK_AREA);
    answer(a);
    const bool pass = a == Answer::Pass;
    EXPECT_EQ(left, pass ? 1 : 0);
    EXPECT_EQ(opened().size(), pass ? 1u : 0u);
    EXPECT_TRUE(client->showingInterstitial());  // the ad itself stays until it is closed
  }
}

TEST_F(GatedLinkTest, TheNetworksClickIsReportedOnlyAfterAPassedGate) {
  for (Answer a : {Answer::Cancel, Answer::WrongShape, Answer::Pass}) {
    SCOPED_TRACE(static_cast<int>(a));
    platform::StandInInterstitialNetwork net(layer, plan, open);
    std::vector<std::string> events;
    net.on("interstitialClicked", [&] { events.push_back("clicked"); });
    net.start(rt.stage(), std::string(24, 'b'), std::string(40, 'c'));
    net.cacheInterstitial();
    // Gives the cached ad time to load; showInterstitial has to succeed right after.
    drive.seconds(1.3);
    ASSERT_TRUE(net.showInterstitial());
    tapArea(platform::CLICK_AREA);
    answer(a);
    EXPECT_EQ(events.size(), a == Answer::Pass ? 1u : 0u);
    EXPECT_EQ(opened().size(), a == Answer::Pass ? 1u : 0u);
    // Closes this round's ad before the next round shows its own.
    net.close();
  }
}

TEST_F(GatedLinkTest, RateNowCountsAsRatedOnlyAfterAPassedGate) {
  for (Answer a : {Answer::Cancel, Answer::LetGoTooSoon, Answer::Pass}) {
    SCOPED_TRACE(static_cast<int>(a));
    // A separate directory for each answer, so a rating stored in one round cannot count in the
    // next.
    rt::StoreRegistry stores(dir.path() / std::to_string(static_cast<int>(a)));
    platform::StandInRatingDialog dialog(layer,
                                         stores.open(platform::StandInRatingDialog::STORE_NAME),
                                         open, "https://example.org/rate", "1.0");
    std::vector<std::string> reports;
    dialog.setReports([&](const std::string& r) { reports.push_back(r); });
    dialog.create("org.sugarfrost.game", {}, {});
    dialog.showPrompt({});
    tapArea(platform::RATE_BUTTON);
    answer(a);
    const bool pass = a == Answer::Pass;
    EXPECT_EQ(dialog.didRateCurrentVersion(), pass);
    // After a failed gate the last report is still that the prompt was shown, so pressing the
    // button reports nothing by itself.
    EXPECT_EQ(reports.back(), pass ? platform::StandInRatingDialog::RATE_CHOSEN
                                   : platform::StandInRatingDialog::PROMPT_SHOWN);
    EXPECT_EQ(opened().size(), pass ? 1u : 0u);
  }
}

}  // namespace
}  // namespace sf
