// The ad service on the manual clock over an ad client the test drives.
#include "ads/ad_service.hpp"

#include <gtest/gtest.h>

#include "fake_ad_client.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/text/text_field.hpp"

namespace sf::test {
namespace {

// Holds the clock, the driven client and the service under test, and gathers six of the service's
// event types into one list. A test calls make() before using the service, moves time with
// seconds() or send(), and reads the list through take(), which empties it, so each expectation
// covers just the events since the last take().
class AdServiceTest : public ::testing::Test {
 protected:
  // Declared before the service, so it is destroyed after it and the stage outlives its user.
  rt::Runtime rt;
  std::shared_ptr<FakeAdClient> client = std::make_shared<FakeAdClient>();
  std::unique_ptr<AdService> ads;
  std::vector<std::string> events;
  int loadingScreensMade = 0;

  void make(AdServiceSettings s = {}) {
    // The count is static and would carry over from the test before; a test that needs another
    // start value sets it after make().
    AdService::interstialShowedUp = 0;
    s.androidInterstitialId = "unit-i";
    ads = std::make_unique<AdService>(
        rt.stage(), client, [this] { return loadingScreen(); }, s);
    // The listeners go on after construction, so events sent by the constructor itself would not
    // be recorded.
    for (const char* t :
         {AdService::SCREEN_PRESENTED, AdService::SCREEN_DISMISSED, AdService::LEAVE_APPLICATION,
          AdService::FAILED_LOAD, AdService::TIMER_ENDED, AdService::DESTROY_BANNER})
      ads->addEventListener(t, [this](rt::Event& e) { events.push_back(e.type()); });
  }

  // The loading art's shape: a background, a text and the bar.
  std::shared_ptr<rt::DisplayObjectContainer> loadingScreen() {
    ++loadingScreensMade;
    auto screen = std::make_shared<rt::Sprite>();
    auto bg = std::make_shared<rt::Shape>();
    bg->graphics().beginFill(0xFFFFFF);
    bg->graphics().drawRect(0, 0, 1280, 768);
    screen->addChild(bg);
    auto text = std::make_shared<rt::TextField>();
    text->name = "loading";
    screen->addChild(text);
    auto bar = std::make_shared<rt::Sprite>();
    bar->name = "progress_bar";
    auto fill = std::make_shared<rt::Sprite>();
    fill->name = "bar";
    bar->addChild(fill);
    screen->addChild(bar);
    return screen;
  }

  rt::DisplayObjectPtr onStage(const char* name) { return rt.stage().getChildByName(name); }
  void seconds(double s) { rt.advance(s * 1000); }
  void send(const char* lifecycle) {
    // The event waits in a queue until a frame runs, so each send() also moves the clock by one
    // frame.
    rt.queueLifecycle(lifecycle);
    rt.advanceFrames(1);
  }
  std::vector<std::string> take() { return std::exchange(events, {}); }
};

using Events = std::vector<std::string>;

TEST_F(AdServiceTest, ConstructionPreloadsAndTellsTheClientTheGameIsForChildren) {
  make();
  ASSERT_EQ(client->loads.size(), 1u);
  EXPECT_EQ(client->loads[0].unit, "unit-i");
  EXPECT_FALSE(client->loads[0].autoShow);
  EXPECT_TRUE(client->childDirected);
  EXPECT_TRUE(AdService::isInit());
}

TEST_F(AdServiceTest, WithoutTheClientNothingIsRegisteredOrCalled) {
  // Set before make(), as the constructor is what would preload and register.
  client->supported = false;
  make();
  EXPECT_FALSE(ads->isSupported());
  EXPECT_TRUE(client->loads.empty());
  EXPECT_FALSE(rt.app().hasEventListener(rt::Event::ACTIVATE));
  ads->showInterstitialAd(true);
  // Longer than the 3 s loading wait, so a late screen or event would show up too.
  seconds(4);
  EXPECT_EQ(loadingScreensMade, 0);
  EXPECT_TRUE(take().empty());
}

TEST_F(AdServiceTest, LoadingScreenThenInterstitialThenCoverAndPreloadAfterTheClose) {
  make();
  client->ready = true;
  // Shows expected in these tests come more than 7 s after the service starts or the app returns;
  // one within 7 s of the return fails, as the quiet period test checks.
  seconds(7.5);
  ads->showInterstitialAd(true);
  auto loading =
      std::dynamic_pointer_cast<rt::DisplayObjectContainer>(onStage(AdService::LOADING_NAME));
  ASSERT_TRUE(loading);
  EXPECT_EQ(client->prepared, 1);  // the loading screen gives the card time to be drawn
  // Half of the 3 s wait, so the bar stands at 0.5; the tolerance leaves room for whole frames.
  seconds(1.5);
  EXPECT_NEAR(loading->find("progress_bar.bar")->scaleX, 0.5, 0.02);
  EXPECT_EQ(client->shows, 0);
  seconds(1.6);
  EXPECT_EQ(client->shows, 1);
  // Counted when the show is asked for, before the client reports it as presented.
  EXPECT_EQ(AdService::interstialShowedUp, 1);
  EXPECT_TRUE(take().empty());

  client->presented();
  client->presented();  // twice: still one cover
  EXPECT_EQ(take(), (Events{"SCREEN_PRESENTED", "SCREEN_PRESENTED"}));
  int covers = 0;
  for (auto& c : rt.stage().children()) covers += c->name == "adCover";
  EXPECT_EQ(covers, 1);
  EXPECT_FALSE(loading->getChildByName("loading")->visible);
  EXPECT_FALSE(loading->getChildByName("progress_bar")->visible);
  EXPECT_TRUE(loading->getChildAt(0)->visible);  // the background stays

  client->dismissed();
  EXPECT_EQ(take(), Events{"SCREEN_DISMISSED"});
  ASSERT_EQ(client->loads.size(), 2u);  // the next one, preloaded
  // At 0.6 s after the close the loading screen is gone but the cover still stands; at 2.2 s the
  // cover is gone too.
  seconds(0.6);
  EXPECT_FALSE(onStage(AdService::LOADING_NAME));
  EXPECT_TRUE(onStage("adCover"));
  seconds(1.6);
  EXPECT_FALSE(onStage("adCover"));
}

TEST_F(AdServiceTest, QuietPeriodAfterReturningEndsTheWaitInFailedLoad) {
  make();
  client->ready = true;
  seconds(10);
  send(rt::Event::DEACTIVATE);
  send(rt::Event::ACTIVATE);
  seconds(2);
  ads->showInterstitialAd(false);  // 2 s after the return
  // Without a loading screen there was no wait, so TIMER_ENDED is absent; the next request, ending
  // 5.1 s after the return, gets both events.
  EXPECT_EQ(take(), Events{"FAILED_LOAD"});
  ads->showInterstitialAd(true);  // 3 s of loading: still within 7 s
  seconds(3.1);
  EXPECT_EQ(take(), (Events{"FAILED_LOAD", "TIMER_ENDED"}));
  EXPECT_EQ(client->shows, 0);
  EXPECT_TRUE(onStage(AdService::LOADING_NAME));  // fading
  seconds(2.6);
  EXPECT_FALSE(onStage(AdService::LOADING_NAME));
  seconds(3);
  // Now 2 + 3.1 + 2.6 + 3 = 10.7 s after the return, past the 7 s.
  ads->showInterstitialAd(false);
  EXPECT_EQ(client->shows, 1);
}

TEST_F(AdServiceTest, TheBarStandsStillInTheBackgroundAndTheGateCountsFromTheReturn) {
  make();
  client->ready = true;
  seconds(8);
  ads->showInterstitialAd(true);
  seconds(1);
  send(rt::Event::DEACTIVATE);
  auto bar = rt.stage().find("loadingMessageAd.progress_bar.bar");
  ASSERT_TRUE(bar);
  double frozen = bar->scaleX;
  seconds(20);
  EXPECT_DOUBLE_EQ(bar->scaleX, frozen);
  send(rt::Event::ACTIVATE);
  seconds(2.1);  // the remaining two seconds of frames
  // Over 31 s after make() but about 2 s after the return, so the failure shows that the quiet
  // period counts from the return.
  EXPECT_EQ(take(), (Events{"FAILED_LOAD", "TIMER_ENDED"}));
  EXPECT_EQ(client->shows, 0);
}

TEST_F(AdServiceTest, TheCapRefusesThePreloadAfterTheFifthAndTheNextShowFails) {
  make();
  seconds(8);
  // One below the cap of five, so a single show reaches it.
  AdService::interstialShowedUp = 4;
  client->ready = true;
  ads->showInterstitialAd(false);
  EXPECT_EQ(AdService::interstialShowedUp, 5);
  client->presented();
  take();
  std::size_t loadsBefore = client->loads.size();
  client->dismissed();
  EXPECT_EQ(take(), (Events{"SCREEN_DISMISSED", "FAILED_LOAD"}));
  // The refusal comes from the service: the client isn't asked for another load.
  EXPECT_EQ(client->loads.size(), loadsBefore);
  ads->showInterstitialAd(true);
  // The loading wait still runs its 3 s before the refusal is told.
  seconds(3.1);
  EXPECT_EQ(take(), (Events{"FAILED_LOAD", "TIMER_ENDED"}));
}

TEST_F(AdServiceTest, RequestsWhileAdsAreHeldBackAnswerFailedLoadOnTheNextTick) {
  make();
  seconds(8);
  send(rt::Event::DEACTIVATE);
  ads->showInterstitialAd(true);
  // Nothing may be sent from inside the call; the answer comes with the next frame.
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(loadingScreensMade, 0);
  rt.advanceFrames(1);
  EXPECT_EQ(take(), Events{"FAILED_LOAD"});
  send(rt::Event::EXITING);
  ads->loadInterstitialAd(true);
  rt.advanceFrames(1);
  EXPECT_EQ(take(), Events{"FAILED_LOAD"});
}

TEST_F(AdServiceTest, WaitAndShow) {
  make();
  seconds(8);
  // Not ready: one-second ticks up to the limit, then FAILED_LOAD and TIMER_ENDED.
  ads->loadInterstitialAd(false, 3);
  // Two of the three ticks have passed here; the third, at 3 s, ends the wait.
  seconds(2.5);
  EXPECT_TRUE(take().empty());
  seconds(1);
  EXPECT_EQ(take(), (Events{"FAILED_LOAD", "TIMER_ENDED"}));
  // Ready during the wait: shown at the next tick.
  ads->loadInterstitialAd(false, 5);
  // The client turns ready between ticks, at 1.5 s, and the show falls on the tick at 2 s.
  seconds(1.5);
  client->ready = true;
  seconds(1);
  EXPECT_EQ(client->shows, 1);
  // Runs past the 5 s limit to check that the show also ended the wait.
  seconds(5);
  EXPECT_TRUE(take().empty());
}

TEST_F(AdServiceTest, AWaitNeverRunsOutInTheBackgroundAndActivationEndsIt) {
  make();
  seconds(8);
  ads->loadInterstitialAd(false, 2);
  send(rt::Event::DEACTIVATE);
  seconds(10);
  EXPECT_TRUE(take().empty());
  // Five times its limit has gone by, yet the wait is still open.
  EXPECT_TRUE(ads->timer && ads->timer->running());
  send(rt::Event::ACTIVATE);
  EXPECT_EQ(take(), (Events{"FAILED_LOAD", "TIMER_ENDED"}));
  seconds(5);
  EXPECT_TRUE(take().empty());
}

TEST_F(AdServiceTest, EveryFailureEndsInFailedLoad) {
  make();
  seconds(8);
  client->throwOnLoad = true;
  ads->loadInterstitialAd(false, 0, true);  // preload refused
  ads->loadInterstitialAd(true);            // auto-display refused: not counted
  ads->loadInterstitialAd(false, 5);        // wait refused: no timer left
  EXPECT_EQ(take(), (Events{"FAILED_LOAD", "FAILED_LOAD", "FAILED_LOAD"}));
  EXPECT_EQ(AdService::interstialShowedUp, 0);
  EXPECT_FALSE(ads->timer);

  // The client's own failure during the loading screen takes the screen away at once.
  client->throwOnLoad = false;
  ads->showInterstitialAd(true);
  seconds(1);
  client->failed();
  EXPECT_EQ(take(), Events{"FAILED_LOAD"});
  EXPECT_FALSE(onStage(AdService::LOADING_NAME));
  seconds(3);
  EXPECT_TRUE(take().empty());  // its frame count went with it
}

TEST_F(AdServiceTest, ADismissalWithoutPresentationLeavesNothingBehind) {
  make();
  client->dismissed();
  EXPECT_EQ(take(), Events{"SCREEN_DISMISSED"});
  seconds(3);
  // The cover comes with the client's presentation, so a dismissal alone has none to take away.
  EXPECT_FALSE(onStage("adCover"));
  EXPECT_FALSE(onStage(AdService::LOADING_NAME));
}

TEST_F(AdServiceTest, BannerDelays) {
  make();
  struct Case {
    int delay;
    bool timer;
    double timerMs;
    int destroyedAtOnce;
  };
  // Small delays are read as seconds and large ones as milliseconds: 5 gives 5000 ms, 2000 stays
  // 2000 ms. 500 sets no timer and destroys the banner at once, while 0 does neither.
  for (Case c : {Case{5, true, 5000, 0}, Case{2000, true, 2000, 0}, Case{500, false, 0, 1},
                 Case{0, false, 0, 0}}) {
    SCOPED_TRACE(c.delay);
    ads->destroyAd();
    ads->timer.reset();
    // Read after destroyAd() above, so that its own call to the client isn't counted.
    int before = client->destroyed;
    ads->showAdBottomCenter(true, c.delay);
    EXPECT_EQ(client->destroyed - before, c.destroyedAtOnce);
    ASSERT_EQ(static_cast<bool>(ads->timer), c.timer);
    if (c.timer) {
      EXPECT_DOUBLE_EQ(ads->timer->delay, c.timerMs);
    }
  }
  take();
  ads->showAdTopCenter(true, 2);
  seconds(2.1);
  EXPECT_EQ(take(), (Events{"TIMER_ENDED", "DESTROY_BANNER"}));
  EXPECT_EQ(ads->_bannerPosition, "");
}

TEST_F(AdServiceTest, AnUnknownBannerKindRequestsNothingButRecordsTheSide) {
  make();
  ads->showAdTopCenter(false, 0, "SMART_BANNER");
  EXPECT_TRUE(client->banners.empty());
  EXPECT_EQ(ads->_bannerPosition, "top");
  ads->showAdTopCenter(false, 0, "LEADERBOARD");
  EXPECT_EQ(client->banners, std::vector{AdClient::BannerKind::Leaderboard});
}

TEST_F(AdServiceTest, TheBandStandsBehindAPlacedAndReceivedBannerOnly) {
  AdServiceSettings s;
  s.screenHeightPx = 768;
  make(s);
  client->received(1280, 50, false);  // nothing placed
  EXPECT_FALSE(onStage("adBannerBand"));
  ads->showAdBottomCenter();
  client->bannerLoaded = true;
  client->received(1280, 50, false);
  auto band = onStage("adBannerBand");
  auto stripe = onStage("adBannerStripe");
  ASSERT_TRUE(band && stripe);
  rt::Rect b = band->getBounds(nullptr), st = stripe->getBounds(nullptr);
  // The band covers y 702 to 768 and the stripe y 694 to 702, so they touch without a gap.
  EXPECT_DOUBLE_EQ(b.y, 768 - 66);
  EXPECT_DOUBLE_EQ(b.height, 66);
  EXPECT_DOUBLE_EQ(st.y, 768 - 66 - 8);
  EXPECT_DOUBLE_EQ(st.height, 8);
  ads->setVisibility(false);
  EXPECT_FALSE(onStage("adBannerBand"));
  EXPECT_FALSE(ads->adIsVisible);
  ads->destroyAd();
  ads->setVisibility(true);  // the band does not come back without a banner
  EXPECT_FALSE(onStage("adBannerBand"));
}

TEST_F(AdServiceTest, RefusedVisibilityKeepsTheLastAnswer) {
  make();
  ads->setVisibility(false);  // no banner loaded: the client refuses
  EXPECT_TRUE(ads->adIsVisible);
  ads->toggleAdVisibility();
  EXPECT_TRUE(ads->adIsVisible);
  client->bannerLoaded = true;
  ads->toggleAdVisibility();
  EXPECT_FALSE(ads->adIsVisible);
  EXPECT_EQ(client->visibility, std::vector{false});
}

TEST_F(AdServiceTest, AWaitingCallerReactsToTheFirstEventOnly) {
  make();
  seconds(8);
  // The show brings the count to five, so the preload after the dismissal is refused and sends
  // FAILED_LOAD right behind SCREEN_DISMISSED.
  AdService::interstialShowedUp = 4;
  client->ready = true;
  int answered = 0;
  std::function<void(rt::Event&)> handler;
  rt::ListenerKey k1, k2;
  // Takes both listeners off on the first event, so the second finds none. The keys are captured
  // by reference because they are filled in further down.
  handler = [&](rt::Event&) {
    ads->removeListener(AdService::SCREEN_DISMISSED, k1);
    ads->removeListener(AdService::FAILED_LOAD, k2);
    ++answered;
  };
  k1 = ads->addEventListener(AdService::SCREEN_DISMISSED, handler);
  k2 = ads->addEventListener(AdService::FAILED_LOAD, handler);
  ads->showInterstitialAd(true);
  seconds(3.1);
  client->presented();
  client->dismissed();  // the refused preload's FAILED_LOAD follows
  EXPECT_EQ(answered, 1);
}

}  // namespace
}  // namespace sf::test
