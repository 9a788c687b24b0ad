// The desktop stand-ins for the phone's native components, on the manual clock.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/native_card.hpp"
#include "platform/native_layer.hpp"
#include "platform/stand_in_ad_client.hpp"
#include "platform/stand_in_interstitial_network.hpp"
#include "platform/stand_in_rating_dialog.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/device/config.hpp"
#include "runtime/device/store.hpp"
#include "runtime/gfx/stage_renderer.hpp"
#include "runtime/text/text_field.hpp"
#include "support/driver.hpp"
#include "support/temp_dir.hpp"

namespace sf::platform {
namespace {

class StandInTest : public ::testing::Test {
 protected:
  rt::Runtime rt;
  rt::test::Driver drive{rt};
  std::shared_ptr<NativeLayer> layer = NativeLayer::attach(rt.stage());
  std::vector<std::string> opened;
  bool allowOpen = true;
  // Takes the place of the system's page opener. False means the page was refused, and a refused
  // url is not recorded, so the size of opened counts successes alone.
  OpenUrl open = [this](const std::string& url) {
    if (!allowOpen) return false;
    opened.push_back(url);
    return true;
  };
  std::vector<std::string> lifecycle;

  StandInTest() {
    // Both events go into one list, so a test can check their order as well as their number.
    for (const char* t : {rt::Event::ACTIVATE, rt::Event::DEACTIVATE})
      rt.app().addEventListener(t, [this](rt::Event& e) { lifecycle.push_back(e.type()); });
  }
  ~StandInTest() override {
    // The frame callback captures this fixture and uses renderer, a member that is destroyed
    // before rt. Taking the callback out first keeps the runtime from holding one that points at a
    // dead renderer.
    rt.setRenderer({});
    layer->detach();
  }

  // Gives null for a null card, for a card that is no container and for an unknown name, so a
  // caller has one case to check.
  rt::DisplayObjectPtr area(const rt::DisplayObjectPtr& card, const char* name) {
    auto* box = dynamic_cast<rt::DisplayObjectContainer*>(card.get());
    return box ? box->getChildByName(name) : nullptr;
  }
  // Renders every frame, handing the renderer what was asked for ahead, and counts the
  // pictures drawn in the first frame that shows `card` (-1: none did).
  std::unique_ptr<rt::StageRenderer> renderer;
  int madeWhenShown = -1;
  // The requests made ahead are handed over before the frame is rendered, so they count as
  // prepared work. The getter is called anew in each frame because the card may not exist yet when
  // this is set up. The count is taken once, in the first frame where the card's parent is the
  // layer; later frames leave it alone. What the getter refers to must live as long as frames are
  // run.
  void renderEveryFrame(const std::function<rt::DisplayObjectPtr()>& card) {
    rt::StageRenderer::Options o;
    o.prepareBudgetMs = 1e9;  // pixel counts, not time, decide here
    renderer = std::make_unique<rt::StageRenderer>(o);
    madeWhenShown = -1;
    rt.setRenderer([this, card] {
      for (auto& root : rt.takePrepareRequests()) renderer->prepare(std::move(root));
      renderer->render(rt.stage());
      auto c = card();
      // Made and turned pictures are added together, so 0 means that the frame needed neither kind
      // of work.
      if (madeWhenShown < 0 && c && c->parent() == layer.get())
        madeWhenShown = renderer->stats().rastersMade + renderer->stats().rastersTurned;
    });
  }
  // One frame runs after the tap, before the caller looks at the results. A missing area ends this
  // helper and fails the test, but the caller carries on, since ASSERT returns only from the
  // function it stands in.
  void tapArea(const rt::DisplayObjectPtr& card, const char* name) {
    auto a = area(card, name);
    ASSERT_TRUE(a) << name;
    drive.tap(*a);
    rt.advanceFrames(1);
  }
};

TEST_F(StandInTest, TheNativeLayerStaysAboveWhatTheGameAddsLater) {
  auto card = std::make_shared<rt::Sprite>();
  layer->show(card);
  auto cover = std::make_shared<rt::Sprite>();
  rt.stage().addChild(cover);
  // The last child is drawn on top. The addChild before this put cover at the end, so the layer
  // must have moved behind it in the list again.
  EXPECT_EQ(rt.stage().getChildAt(rt.stage().numChildren() - 1).get(), layer.get());
  // An insertion at index 0 shifts the others up by one, and the layer must still come out last.
  rt.stage().addChildAt(std::make_shared<rt::Sprite>(), 0);
  EXPECT_EQ(rt.stage().getChildAt(rt.stage().numChildren() - 1).get(), layer.get());
}

TEST_F(StandInTest, AdClientLoadsByItsPlan) {
  StandInAdClient client(layer, {}, open);
  std::vector<std::string> reports;
  AdClient::Reports r;
  r.failedToReceive = [&](const std::string&) { reports.push_back("failed"); };
  r.received = [&](double, double, bool i) { reports.push_back(i ? "interstitial" : "banner"); };
  r.screenPresented = [&] { reports.push_back("presented"); };
  r.screenDismissed = [&] { reports.push_back("dismissed"); };
  r.leaveApplication = [&] { reports.push_back("left"); };
  client.setReports(r);

  // The two failures differ in time: Throw leaves the load call itself with an exception, while
  // Fail returns normally and reports after its delay. With 400 ms there is nothing at 0.3 s and
  // one report at 0.5 s.
  client.setPlan(LoadOutcome::Throw, 0);
  EXPECT_THROW(client.loadInterstitial("u", false, ""), std::runtime_error);
  client.setPlan(LoadOutcome::Fail, 400);
  client.loadInterstitial("u", false, "");
  drive.seconds(0.3);
  EXPECT_TRUE(reports.empty());
  drive.seconds(0.2);
  EXPECT_EQ(reports, std::vector<std::string>{"failed"});
  EXPECT_FALSE(client.isInterstitialReady());
  // After a failed load there is nothing pending, and asking to show it throws instead of being
  // ignored.
  EXPECT_THROW(client.showPendingInterstitial(), std::runtime_error);

  client.setPlan(LoadOutcome::Succeed, 1000);
  client.loadInterstitial("u", true, "");  // auto-show
  drive.seconds(1.1);
  EXPECT_TRUE(client.showingInterstitial());
  EXPECT_EQ(reports.back(), "presented");
  EXPECT_EQ(lifecycle, std::vector<std::string>{"deactivate"});

  allowOpen = false;
  tapArea(client.card(), CLICK_AREA);
  EXPECT_NE(reports.back(), "left");  // refused page: nothing left the game
  allowOpen = true;
  tapArea(client.card(), CLICK_AREA);
  EXPECT_EQ(reports.back(), "left");
  // Two taps on the click area but one page: the refused tap left no entry.
  EXPECT_EQ(opened.size(), 1u);

  tapArea(client.card(), CLOSE_AREA);
  EXPECT_FALSE(client.showingInterstitial());
  EXPECT_EQ(reports.back(), "dismissed");
  // The whole stay of the ad is one pair of events. The page opened from it added none of its own.
  EXPECT_EQ(lifecycle, (std::vector<std::string>{"deactivate", "activate"}));
}

// A card asked for ahead (as the loading screen before it comes) shows with its pictures ready.
TEST_F(StandInTest, AdClientInterstitialAskedForAheadShowsWithoutDrawing) {
  StandInAdClient client(layer, {}, open);
  client.setPlan(LoadOutcome::Succeed, 1000);
  renderEveryFrame([&] { return client.card(); });
  // Asked for before the load begins, so the pictures can be made in the frames of the 1000 ms
  // wait and none is left for the frame that shows the card.
  client.prepareInterstitial();
  client.loadInterstitial("u", true, "");
  drive.seconds(1.1);
  ASSERT_TRUE(client.showingInterstitial());
  EXPECT_EQ(madeWhenShown, 0);
  tapArea(client.card(), CLOSE_AREA);
  EXPECT_FALSE(client.showingInterstitial());
}

TEST_F(StandInTest, AdClientBannerVisibilityNeedsALoadedBanner) {
  // The last argument is the height the banner is placed against: at the bottom, a banner 90 high
  // gets y = 768 - 90 = 678.
  StandInAdClient client(layer, {}, open, 768);
  double height = 0;
  AdClient::Reports r;
  r.received = [&](double, double h, bool) { height = h; };
  client.setReports(r);
  // Visibility can be set only while there is a banner. It throws here before the first one, and
  // again at the end once the banner is destroyed.
  EXPECT_THROW(client.setBannerVisibility(true), std::runtime_error);
  client.showBanner(AdClient::BannerKind::Smart, AdClient::Side::Bottom);
  drive.seconds(1);
  EXPECT_DOUBLE_EQ(height, 90);
  ASSERT_TRUE(client.banner());
  EXPECT_DOUBLE_EQ(client.banner()->y, 768 - 90);
  EXPECT_NO_THROW(client.setBannerVisibility(false));
  client.destroyBanner();
  EXPECT_THROW(client.setBannerVisibility(true), std::runtime_error);
}

TEST_F(StandInTest, AnInterstitialClosesByItselfWhenTheRunSaysSo) {
  StandInSettings s;
  // With no load delay the ad is up at 0.1 s. At 2.1 s the 2000 ms have passed and it has gone
  // without a tap.
  s.closeAfterMs = 2000;
  s.adLoadMs = 0;
  StandInAdClient client(layer, s, open);
  client.loadInterstitial("u", true, "");
  drive.seconds(0.1);
  EXPECT_TRUE(client.showingInterstitial());
  drive.seconds(2);
  EXPECT_FALSE(client.showingInterstitial());
}

TEST_F(StandInTest, NetworkStartChecksItsIdsAndReportsWhenReady) {
  struct Case {
    const char* appId;
    const char* signature;
    bool fault;
    bool initialized;
  };
  // The cases keep plain pointers into these two strings, so the strings must outlive the table.
  const std::string id(24, 'a'), sig(40, '0');
  // The first case is the good one. Each other case changes a single thing in it, the app id, the
  // signature or the fault switch, so a refusal has one possible cause.
  const Case cases[] = {{id.c_str(), sig.c_str(), false, true},
                        {"1A865A9B28E15135AB498C41", sig.c_str(), false, false},
                        {id.c_str(), "short", false, false},
                        {id.c_str(), sig.c_str(), true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.appId);
    StandInSettings s;
    s.networkNeverInitializes = c.fault;
    StandInInterstitialNetwork net(layer, s, open);
    bool ready = false;
    net.on("initialized", [&] { ready = true; });
    net.start(rt.stage(), c.appId, c.signature);
    // Waits 0.1 s past the set start time, so an event that is missing was withheld and is not
    // just late.
    drive.seconds(s.networkInitMs / 1000 + 0.1);
    EXPECT_EQ(ready, c.initialized);
  }
}

TEST_F(StandInTest, NetworkShowsOnlyACachedInterstitialAndReportsItsEnd) {
  StandInInterstitialNetwork net(layer, {}, open);
  std::vector<std::string> events;
  // The handlers run long after this loop, so each takes its name by value; a reference to the
  // loop variable would no longer be valid by then.
  for (const char* e : {"interstitialCached", "interstitialClosed", "interstitialClicked"})
    net.on(e, [&events, e] { events.push_back(e); });
  net.start(rt.stage(), std::string(24, 'b'), std::string(40, 'c'));
  EXPECT_FALSE(net.showInterstitial());  // nothing cached yet
  net.cacheInterstitial();
  // Caching again by itself is switched on for what follows the close. The first ad is cached by
  // the explicit call before it.
  net.setAutoCache(true);
  drive.seconds(1.3);
  ASSERT_TRUE(net.showInterstitial());
  rt.advanceFrames(1);
  EXPECT_EQ(lifecycle, std::vector<std::string>{"deactivate"});
  allowOpen = false;
  tapArea(net.card(), CLICK_AREA);
  allowOpen = true;
  tapArea(net.card(), CLICK_AREA);
  tapArea(net.card(), CLOSE_AREA);
  // Two taps on the click area give one clicked event, because the first page was refused.
  EXPECT_EQ(events, (std::vector<std::string>{"interstitialCached", "interstitialClicked",
                                              "interstitialClosed"}));
  EXPECT_EQ(lifecycle, (std::vector<std::string>{"deactivate", "activate"}));
  drive.seconds(1.3);  // cached again by itself
  EXPECT_EQ(events.back(), "interstitialCached");
  // A long session keeps only the timers still to fire.
  for (int i = 0; i < 10; ++i) {
    // Asserted in each round: an ad that was not cached again in the 1.3 s would stop the test
    // here.
    ASSERT_TRUE(net.showInterstitial());
    rt.advanceFrames(1);
    tapArea(net.card(), CLOSE_AREA);
    drive.seconds(1.3);
  }
  // Eleven ads have been shown and cached by now. If timers that had fired were kept, the number
  // would grow with the rounds.
  EXPECT_LE(net.timersKept(), 2u);
}

class RatingDialogTest : public StandInTest {
 protected:
  rt::test::TempDir dir{"sf-rating"};
  // A plain day number in place of the real date. The dialog reads it through its clock, so a test
  // moves time by changing this member.
  std::int64_t day = 20000;
  std::unique_ptr<rt::StoreRegistry> stores;
  std::unique_ptr<StandInRatingDialog> dialog;

  // Replays a start of the app. The old dialog goes before the registry its store came from, and
  // the new registry reads the same folder, so the counters can come only from disk. The clock is
  // set before create and countLaunch, which then work with the test's day. Each call counts one
  // launch.
  void launch(RatingRules rules = {}) {
    dialog.reset();
    stores = std::make_unique<rt::StoreRegistry>(dir.path());
    dialog =
        std::make_unique<StandInRatingDialog>(layer, stores->open(StandInRatingDialog::STORE_NAME),
                                              open, "http://127.0.0.1:8765/rate", "1.0");
    dialog->setClock([this] { return day; });
    dialog->create("", {}, rules);
    dialog->countLaunch();
  }
};

TEST_F(RatingDialogTest, CountersSurviveARestartAndTheConditionsFollowThem) {
  launch();
  dialog->countEvent();
  EXPECT_FALSE(dialog->areConditionsMet());  // one launch of two
  launch();
  EXPECT_EQ(dialog->launches(), 2);
  EXPECT_EQ(dialog->events(), 1);
  // The event was counted in the first run and is still there. With it, one launch was too few and
  // two are enough.
  EXPECT_TRUE(dialog->areConditionsMet());
  dialog->showPrompt({"Rate us", "Do you like it?", "Rate now", "Not now", "Never"});
  ASSERT_TRUE(dialog->showing());
  EXPECT_TRUE(lifecycle.empty());  // no trip to the background
  // Later closes the prompt and holds the next one back: on day 20000 the conditions are no longer
  // met, on day 20001 they are.
  tapArea(dialog->card(), LATER_BUTTON);
  EXPECT_FALSE(dialog->showing());
  EXPECT_FALSE(dialog->areConditionsMet());  // asked again a day later
  day += 1;
  launch();
  EXPECT_TRUE(dialog->areConditionsMet());
  dialog->showPrompt({"Rate us", "", "Rate now", "Not now", "Never"});
  tapArea(dialog->card(), RATE_BUTTON);
  EXPECT_EQ(opened, std::vector<std::string>{"http://127.0.0.1:8765/rate"});
  // The rating is remembered across a restart for version 1.0, and the prompt stays away from then
  // on.
  launch();
  EXPECT_TRUE(dialog->didRateCurrentVersion());
  EXPECT_FALSE(dialog->areConditionsMet());
}

// A first start writes its store once, the first day with the launch.
TEST_F(RatingDialogTest, AFirstStartWritesItsStoreOnce) {
  // Set up by hand and not through launch(), because the store is looked at between create and
  // countLaunch.
  stores = std::make_unique<rt::StoreRegistry>(dir.path());
  auto store = stores->open(StandInRatingDialog::STORE_NAME);
  dialog = std::make_unique<StandInRatingDialog>(layer, store, open, "", "1.0");
  dialog->setClock([this] { return day; });
  dialog->create("", {}, {});
  // create alone must leave no file. The first day waits for the launch, and both go out in one
  // write.
  EXPECT_FALSE(std::filesystem::exists(store->file()));
  dialog->countLaunch();
  // Nothing is left to write, so countLaunch has already saved the store.
  EXPECT_FALSE(store->dirty());
  // A second registry has to read the file, whereas the first one could answer from memory.
  rt::StoreRegistry fresh(dir.path());
  auto onDisk = fresh.open(StandInRatingDialog::STORE_NAME);
  EXPECT_EQ(onDisk->get("firstDay"), rt::json(day));
  EXPECT_EQ(onDisk->get("launches"), rt::json(1));
}

// A prompt asked for ahead shows the card made then, its pictures ready, its buttons working;
// other texts get a card of their own.
TEST_F(RatingDialogTest, APreparedPromptShowsItsCardWithoutDrawing) {
  launch();
  launch();
  // Two launches and an event meet the conditions, so the false after the Later tap comes from
  // that tap and not from low counters.
  dialog->countEvent();
  const RatingTexts texts{"Rate us", "Do you like it?", "Rate now", "Not now", "Never"};
  renderEveryFrame([&] { return dialog->card(); });
  dialog->preparePrompt(texts);
  // Frames in which the renderer can finish the requested pictures while the card is still off the
  // stage.
  drive.frames(4);
  EXPECT_FALSE(dialog->showing());
  EXPECT_EQ(renderer->stats().picturesWaiting, 0);
  EXPECT_EQ(renderer->stats().repaintedPixels, 0);  // nothing of it shows yet
  dialog->showPrompt(texts);
  drive.frames(1);
  ASSERT_TRUE(dialog->showing());
  // Read together with the next check: the frame did paint the card, but from pictures that were
  // ready.
  EXPECT_EQ(madeWhenShown, 0);
  EXPECT_GT(renderer->stats().repaintedPixels, 0);
  tapArea(dialog->card(), LATER_BUTTON);
  EXPECT_FALSE(dialog->showing());
  EXPECT_FALSE(dialog->areConditionsMet());

  day += 1;
  launch();
  // The new dialog has no prepared card yet, so one is made here in English, and the prompt is
  // then shown with German texts. Showing the prepared card would put the wrong language on
  // screen.
  dialog->preparePrompt(texts);
  dialog->showPrompt({"Bewerte uns", "Gefällt es dir?", "Jetzt", "Später", "Nie"});
  ASSERT_TRUE(dialog->showing());
  bool german = false;
  // Walks the card's whole tree, because the buttons' texts may lie deeper than its direct
  // children. It is a std::function so that it can call itself by name.
  std::function<void(const rt::DisplayObject&)> look = [&](const rt::DisplayObject& d) {
    if (auto* t = dynamic_cast<const rt::TextField*>(&d)) german = german || t->text() == "Nie";
    if (auto* c = dynamic_cast<const rt::DisplayObjectContainer*>(&d))
      for (auto& k : c->children()) look(*k);
  };
  look(*dialog->card());
  EXPECT_TRUE(german);
}

TEST_F(RatingDialogTest, NeverMeansNever) {
  launch();
  launch();
  dialog->countEvent();
  dialog->showPrompt({"a", "b", "c", "d", "e"});
  tapArea(dialog->card(), NEVER_BUTTON);
  // Well past the one day that Later waits, so what still holds the prompt back is the Never tap.
  day += 400;
  launch();
  EXPECT_FALSE(dialog->areConditionsMet());
}

TEST_F(RatingDialogTest, AClockSetBackCountsAsNoDays) {
  RatingRules rules;
  rules.daysBeforeRating = 3;
  launch(rules);
  launch(rules);
  dialog->countEvent();
  // The first start was on day 20000. On day 19000 the difference is negative and counts as none;
  // on day 20003 it is 3, which already satisfies a rule of three days.
  day -= 1000;
  EXPECT_FALSE(dialog->areConditionsMet());
  day += 1003;
  EXPECT_TRUE(dialog->areConditionsMet());
}

TEST_F(RatingDialogTest, ADamagedStoreStartsEmpty) {
  launch();
  std::filesystem::path file = stores->open(StandInRatingDialog::STORE_NAME)->file();
  // Dialog and registry are let go before the file is changed, so the next launch reads the damage
  // from disk and not a store still in memory.
  dialog.reset();
  stores.reset();
  ASSERT_TRUE(std::filesystem::exists(file));
  // The text is valid JSON, but launches has the wrong type. The whole store is then given up, not
  // just that value: events starts at 0 and not at 3. The temporary stream closes at the end of
  // the statement, before the launch.
  std::ofstream(file) << R"({"launches": "many", "events": 3})";
  launch();
  EXPECT_EQ(dialog->launches(), 1);
  EXPECT_EQ(dialog->events(), 0);
}

TEST_F(RatingDialogTest, AmazonRatesThroughItsStore) {
  launch();
  dialog->useAmazonStore();
  dialog->openRatingPage();
  ASSERT_EQ(opened.size(), 1u);
  // rfind with position 0 can match only at the start, which makes this a test for a prefix.
  EXPECT_EQ(opened[0].rfind("amzn://", 0), 0u);
}

}  // namespace
}  // namespace sf::platform

namespace sf::platform {
namespace {

TEST(StandInSettingsTest, ThePlanIsReadWithDefaultsForWhatIsMissingOrWrong) {
  std::vector<std::string> problems;
  // Two values are wrong, the negative time and the text where a boolean belongs. Each falls back
  // to its default and adds one problem, while the three good values beside them are still taken.
  auto s = StandInSettings::fromJson(
      rt::json::parse(R"({"adLoad": "throw", "adLoadMs": 250, "closeAfterMs": -1,
                          "networkNeverInitializes": "yes", "ratingPageUrl": "https://x/"})"),
      problems);
  EXPECT_EQ(s.adLoad, LoadOutcome::Throw);
  EXPECT_DOUBLE_EQ(s.adLoadMs, 250);
  EXPECT_DOUBLE_EQ(s.closeAfterMs, 0);  // a negative time is refused
  EXPECT_FALSE(s.networkNeverInitializes);
  EXPECT_EQ(s.ratingPageUrl, "https://x/");
  EXPECT_EQ(problems.size(), 2u);
}

TEST(StandInSettingsTest, TheGameIsChildDirectedUnlessTheConfigurationSaysOtherwise) {
  std::vector<std::string> problems;
  EXPECT_TRUE(rt::Config::fromJson(rt::json::object(), problems).childDirected);
  auto off = rt::Config::fromJson(rt::json::parse(R"({"ads": {"childDirected": false},
                                                     "standInPlan": {"adLoad": "fail"}})"),
                                  problems);
  EXPECT_FALSE(off.childDirected);
  // The plan is kept as JSON in the configuration; StandInSettings is what gives it meaning.
  EXPECT_EQ(off.standInPlan.value("adLoad", ""), "fail");
  // The list was passed to both calls, so the empty configuration raised no problem either.
  EXPECT_TRUE(problems.empty());  // neither is an unknown setting
}

}  // namespace
}  // namespace sf::platform
