// The shell's advertising hooks over the real ad service and the desktop stand-ins: the
// interstitial before the recipe choice and before level 5, the network's interstitial at the
// end of a recipe, the sound around each absence and no resume panel for one an ad caused.
#include <gtest/gtest.h>

#include "ads/ad_service.hpp"
#include "platform/native_card.hpp"
#include "platform/native_layer.hpp"
#include "platform/stand_in_ad_client.hpp"
#include "platform/stand_in_interstitial_network.hpp"
#include "runtime/device/device.hpp"
#include "shell/outside_page.hpp"
#include "shell_fixture.hpp"
#include "support/temp_dir.hpp"

namespace sf::test {
namespace {

class AdsHooksTest : public ShellTest {
 protected:
  std::shared_ptr<platform::NativeLayer> layer = platform::NativeLayer::attach(rt.stage());
  platform::StandInAdClient* client = nullptr;
  platform::StandInInterstitialNetwork* network = nullptr;
  AdService* service = nullptr;
  int deactivations = 0;

  AdsHooksTest() {
    rt.app().addEventListener(rt::Event::DEACTIVATE, [this](rt::Event&) { ++deactivations; });
  }
  // The game goes first because its ad objects use the layer. Left to the base class, it would be
  // destroyed only after this destructor had detached the layer.
  ~AdsHooksTest() override {
    game.reset();
    layer->detach();
  }

  void startWithAds() {
    ShellServices s;
    s.makeAdService = [this](rt::DisplayObjectContainer&) -> std::unique_ptr<AdServiceApi> {
      auto c =
          std::make_shared<platform::StandInAdClient>(layer, platform::StandInSettings{}, nullptr);
      client = c.get();
      // A static counter outlives each test, so it is set back here to keep an earlier test's
      // interstitials from counting in this one.
      AdService::interstialShowedUp = 0;
      auto a = std::make_unique<AdService>(rt.stage(), c, nullptr, AdServiceSettings{});
      service = a.get();
      return a;
    };
    s.makeAdNetwork = [this]() -> std::unique_ptr<AdNetworkApi> {
      auto n = std::make_unique<platform::StandInInterstitialNetwork>(
          layer, platform::StandInSettings{}, nullptr);
      network = n.get();
      return n;
    };
    // With these values the network starts and main().adNetwork is set; the test that passes "not
    // an id" gets none.
    s.adNetworkAppId = std::string(24, 'a');
    s.adNetworkSignature = std::string(40, 'b');
    game = std::make_unique<Game>(rt, sounds, assetsDir(), std::move(s));
  }

  // The player closes the card by its close area.
  void closeCard(const rt::DisplayObjectPtr& card) {
    // A null card makes the cast null as well. The assertion then ends only this helper, and the
    // calling test goes on.
    auto* box = dynamic_cast<rt::DisplayObjectContainer*>(card.get());
    ASSERT_TRUE(box);
    drive.tap(*box->getChildByName(platform::CLOSE_AREA));
    drive.frames(2);
  }
  // No panel object at all counts as closed.
  bool resumePanelOpen() { return main().leaveui && main().leaveui->resumeOn(); }
};

TEST_F(AdsHooksTest, PlayShowsTheLoadingScreenAndAnInterstitialAndTheMusicComesBackOnce) {
  startWithAds();
  toTitle();
  // Counted before the press, so the check at the end sees only the starts that the ad break
  // caused.
  const int music = musicStarts();
  pressChild("play_btn");
  drive.frames(2);
  EXPECT_TRUE(rt.stage().getChildByName(AdService::LOADING_NAME));
  EXPECT_TRUE(main().preloaderActive);
  // Time for the loading screen to give way to the interstitial.
  drive.seconds(3.2);
  ASSERT_TRUE(client->showingInterstitial());
  EXPECT_EQ(deactivations, 1);
  EXPECT_FALSE(resumePanelOpen());  // the absence was the ad's
  // The game waits on its frame while the ad is up and moves to the recipe choice only once the
  // card is closed.
  EXPECT_EQ(main().currentFrame(), 2);
  closeCard(client->card());
  EXPECT_EQ(main().currentFrameLabel(), "levelslect");
  EXPECT_FALSE(main().preloaderActive);
  // The extra seconds would bring out a second, late start of the music or a resume panel that
  // opens with a delay.
  drive.seconds(3);
  EXPECT_EQ(musicStarts(), music + 1);
  EXPECT_FALSE(resumePanelOpen());
  EXPECT_FALSE(rt.stage().getChildByName("adCover"));
}

TEST_F(AdsHooksTest, TheAdBreakBeforeLevelFiveShowsAnInterstitialToo) {
  startWithAds();
  toTitle();
  pressChild("play_btn");
  drive.seconds(3.5);
  // The play button brings up its own interstitial, which has to be closed before the game can go
  // on to the levels.
  closeCard(client->card());
  drive.seconds(3);
  pressChild("play_btn1");
  drive.frames(2);
  finishLevel();
  finishLevel();
  finishLevel();
  ASSERT_EQ(main().lev, 4);
  // Read only now, since the first ad has already restarted the music.
  const int music = musicStarts();
  // Kept to show that level 5 gets a clip of its own and does not go on with this one.
  auto level4 = main().bgClip;
  advance();
  drive.seconds(3.5);
  ASSERT_TRUE(client->showingInterstitial());
  EXPECT_FALSE(resumePanelOpen());
  // The level number has already moved on while the ad is up.
  EXPECT_EQ(main().lev, 5);
  closeCard(client->card());
  drive.seconds(1);
  EXPECT_EQ(main().currentFrameLabel(), "gamepage1");
  ASSERT_TRUE(main().bgClip);
  EXPECT_NE(main().bgClip, level4);
  EXPECT_EQ(musicStarts(), music + 1);
  EXPECT_FALSE(resumePanelOpen());
}

TEST_F(AdsHooksTest, TheNetworkFlagStaysUpOnlyForAnInterstitialThatReallyShows) {
  startWithAds();
  toTitle();
  ASSERT_TRUE(main().adNetwork);
  ASSERT_TRUE(network->interstitialCached());
  // Stops the network from fetching a replacement, so the second call below finds nothing to show.
  network->setAutoCache(false);
  main().showAdNetworkNow();
  EXPECT_TRUE(network->showing());
  drive.frames(2);
  EXPECT_EQ(deactivations, 1);
  EXPECT_FALSE(resumePanelOpen());
  EXPECT_FALSE(main().adNetworkInterstitial);  // the deactivation used it up
  closeCard(network->card());
  EXPECT_FALSE(network->showing());
  main().showAdNetworkNow();  // nothing cached now: nothing shows, no flag left up
  EXPECT_FALSE(network->showing());
  // A flag left up here would make the next real absence look like an ad's, and the resume panel
  // would stay shut.
  EXPECT_FALSE(main().adNetworkInterstitial);
  // So the next trip to the background is the player's own: the resume panel opens.
  rt.queueLifecycle(rt::Event::DEACTIVATE);
  // The event is only queued, so frames must run before the game sees it.
  drive.frames(2);
  EXPECT_TRUE(resumePanelOpen());
}

TEST_F(AdsHooksTest, ANetworkThatNeverStartsLeavesTheEndScreenWithoutAnInterstitial) {
  ShellServices s;
  s.makeAdService = [this](rt::DisplayObjectContainer&) -> std::unique_ptr<AdServiceApi> {
    auto c =
        std::make_shared<platform::StandInAdClient>(layer, platform::StandInSettings{}, nullptr);
    return std::make_unique<AdService>(rt.stage(), c, nullptr, AdServiceSettings{});
  };
  s.makeAdNetwork = [this]() -> std::unique_ptr<AdNetworkApi> {
    return std::make_unique<platform::StandInInterstitialNetwork>(
        layer, platform::StandInSettings{}, nullptr);
  };
  s.adNetworkAppId = "not an id";
  game = std::make_unique<Game>(rt, sounds, assetsDir(), std::move(s));
  toTitle();
  // The factory did return a network object, but with this id the shell does not keep it.
  EXPECT_FALSE(main().adNetwork);
  // Calling this without a network must do nothing and must not raise the flag.
  main().showAdNetworkNow();
  EXPECT_FALSE(main().adNetworkInterstitial);
}

// A publisher that opens its promoted page through the game's door, then reports the click.
class PagePublisher : public PublisherApi {
 public:
  rt::EventDispatcher events;
  // The answer showMoreGamesApp gives: whether a screen was opened.
  bool opensScreen = false;
  void init(const std::string&) override {}
  rt::EventDispatcher& dispatcher() override { return events; }
  bool showMoreGamesApp(rt::DisplayObjectContainer&) override { return opensScreen; }
  void clickBanner(const std::string& url) {
    // The page is tried before the click is reported, and the event says nothing of the result.
    // The game therefore has to know by other means whether the player really left.
    openOutsidePage(url);
    rt::Event e(BANNER_CLICKED);
    events.dispatchEvent(e);
  }
};

TEST_F(AdsHooksTest, APromotionWhosePageIsRefusedLeavesTheSoundOnAndTheFlagsDown) {
  rt::test::TempDir dir("sf-hooks");
  rt::DeviceArgs args;
  args.dataDir = dir.path().string();
  rt::DeviceServices deviceServices(rt, args);
  PagePublisher publisher;
  ShellServices s;
  s.publisher = [&publisher]() -> PublisherApi* { return &publisher; };
  game = std::make_unique<Game>(rt, sounds, assetsDir(), std::move(s));
  toTitle();
  // The baseline for the check that a refused page stops no sound.
  const std::size_t stops = device->records(rt::NullSoundDevice::Action::Stop).size();
  publisher.clickBanner("javascript:alert(1)");  // refused by the opener's scheme list
  EXPECT_FALSE(main().LumaroOutClick);
  EXPECT_FALSE(main().adNetworkInterstitial);
  EXPECT_EQ(device->records(rt::NullSoundDevice::Action::Stop).size(), stops);
  drive.frames(1);
  publisher.clickBanner("https://example.org/game");  // opened: the player has left
  EXPECT_TRUE(main().LumaroOutClick);
  EXPECT_TRUE(main().adNetworkInterstitial);
  // The publisher and the device services are locals of this test while the game belongs to the
  // fixture, so the game must go before they do.
  game.reset();
}

TEST_F(AdsHooksTest, AMoreGamesButtonThatOpensNothingLeavesTheBannerAsItWas) {
  PagePublisher publisher;
  ShellServices s;
  s.publisher = [&publisher]() -> PublisherApi* { return &publisher; };
  s.makeAdService = [this](rt::DisplayObjectContainer&) -> std::unique_ptr<AdServiceApi> {
    auto a = std::make_unique<FakeAdService>();
    ads = a.get();
    return a;
  };
  game = std::make_unique<Game>(rt, sounds, assetsDir(), std::move(s));
  toTitle();
  main().btnLinkHandler(nullptr);
  // The banner is hidden before the publisher is asked and shown again when the answer is that
  // nothing opened. The list keeps each call in order.
  EXPECT_EQ(ads->visibility, (std::vector<bool>{false, true}));
  publisher.opensScreen = true;
  main().btnLinkHandler(nullptr);
  // The list goes on from the first press: this one adds a single hide and no show.
  EXPECT_EQ(ads->visibility, (std::vector<bool>{false, true, false}));  // until its dismissal
}

}  // namespace
}  // namespace sf::test
