// The service client against the development server: authorisation and its window, the device
// id, the more-apps list, reports, the back key, and every answer fault.
#include "lumaro_fixture.hpp"

#include <regex>

#include "runtime/core/input.hpp"

namespace sf::lumaro::test {
namespace {

using nlohmann::json;

// A more-games screen that records what the client does with it.
class RecordingScreen : public MoreGamesApp {
 public:
  // The callbacks are the screen's way back into the client. Tests call them directly to play a
  // press on a game.
  explicit RecordingScreen(MoreGamesCallbacks cb) : callbacks(std::move(cb)) {}
  void setList(const MoreAppsList& l) override { lists.push_back(l); }
  bool hasList() const override { return !lists.empty(); }
  void show(rt::DisplayObjectContainer&) override { open = true, ++shown; }
  bool isOpen() const override { return open; }
  void close() override {
    // Closing twice reports one dismissal. The flag is cleared before the callback, so a close
    // made from inside it returns at once.
    if (!open) return;
    open = false;
    callbacks.onDismissed();
  }
  MoreGamesCallbacks callbacks;
  std::vector<MoreAppsList> lists;
  bool open = false;
  int shown = 0;
};

class ClientTest : public LumaroTest {
 protected:
  // Call this before init, as the tests here do, so that the client gets the recording screen when
  // it makes one.
  void useScreen() {
    Lumaro::setMoreGamesAppMaker([this](const std::string&, MoreGamesCallbacks cb) {
      auto s = std::make_unique<RecordingScreen>(std::move(cb));
      // The client owns the screen; this pointer is only for looking at it and ends with it.
      screen = s.get();
      return s;
    });
  }
  // Looks the type up without adding it, so an event that never came counts as 0.
  int count(const char* type) {
    auto it = events.find(type);
    return it == events.end() ? 0 : it->second;
  }
  // Counts the client's three events by name, from this call onwards.
  void listen() {
    for (const char* type :
         {Lumaro::MOREAPPS_CLICKED, Lumaro::MOREAPPS_DISMISSED, Lumaro::BANNER_CLICKED})
      Lumaro::DISPACHER().addEventListener(type, [this, type](rt::Event&) { ++events[type]; });
  }
  RecordingScreen* screen = nullptr;
  std::map<std::string, int> events;
};

TEST_F(ClientTest, AuthorisesWithANewDeviceIdOnceAndTheSameIdAfterwards) {
  Lumaro::init(kKey);
  ASSERT_TRUE(authorised());
  json auth = live.requests("getAuth");
  ASSERT_EQ(auth.size(), 1u);
  EXPECT_EQ(auth[0]["query"]["key"], kKey);
  EXPECT_EQ(auth[0]["query"]["install"], "true");
  EXPECT_EQ(auth[0]["query"]["instantiate"], "true");
  EXPECT_EQ(auth[0]["query"]["installed_games"], kKey);
  // Kept to compare with the second run, which has to find the stored id instead of making
  // another.
  const std::string udid = auth[0]["query"]["udid"];
  EXPECT_TRUE(std::regex_match(udid, std::regex("[0-9a-f]{32}")));
  EXPECT_EQ(S().master_id, 4242);
  EXPECT_TRUE(S().moreGamesEnable);
  ASSERT_TRUE(S().dataNextLoaded);
  EXPECT_EQ(S().dataNextLoaded->games.size(), 3u);
  // The list is made of campaign_game pairs, each followed by a comma; the first two take 8
  // characters each.
  EXPECT_EQ(S().moreGamesAppList.substr(0, 16), "501_101,501_102,");

  // A new run over the same data: the id survives, and install turns to false.
  restart();
  Lumaro::init(kKey);
  ASSERT_TRUE(authorised());
  auth = live.requests("getAuth");
  ASSERT_EQ(auth.size(), 2u);
  EXPECT_EQ(auth[1]["query"]["install"], "false");
  EXPECT_EQ(auth[1]["query"]["udid"], udid);
}

TEST_F(ClientTest, OneAuthorisationPerWindowAndTheNextAtANetworkChange) {
  Lumaro::init(kKey);
  ASSERT_TRUE(authorised());
  // The network change comes while the window is still closed, so no second request goes out.
  runtime.queueLifecycle(rt::Event::NETWORK_CHANGE);
  ticker.forMs(100);
  EXPECT_EQ(live.requests("getAuth").size(), 1u);
  runtime.advance(6000);  // the window re-opens 6 s after the request
  // Zero means that the next occasion may authorise again; the network change below is that
  // occasion.
  EXPECT_EQ(S().getAuthLoaded, 0);
  EXPECT_EQ(live.requests("getAuth").size(), 1u);  // nothing is sent by the timer itself
  runtime.queueLifecycle(rt::Event::NETWORK_CHANGE);
  ASSERT_TRUE(seen("getAuth", 2));
}

// The second call takes over layout 1 and alignment -1 but neither authorises again nor places a
// banner.
TEST_F(ClientTest, ASecondInitOnlyReplacesLayoutAndAlignment) {
  Lumaro::init(kKey);
  ASSERT_TRUE(authorised());
  Lumaro::init(kKey, 1, -1);
  EXPECT_EQ(S().bannerVersion, 1);
  EXPECT_EQ(S().bannerAlign, -1);
  EXPECT_FALSE(S().params.placement);
  ticker.forMs(100);
  EXPECT_EQ(live.requests("getAuth").size(), 1u);
}

// The list goes with the authorisation at once; this game's key is written after the first
// tick, or when the client goes before one.
TEST_F(ClientTest, TheGameRecordsItselfAfterItsFirstTickOrWhenItEnds) {
  const char* file = StorageInstalledGames::FILE_PATH;
  auto recorded = [&](rt::Place p) { return device->files().readLengthPrefixed(p, file); };
  Lumaro::init(kKey);
  // A missing record and an empty one are treated alike here.
  EXPECT_EQ(recorded(rt::Place::App).value_or(""), "");  // nothing written yet
  ticker.forMs(40);
  // The key is written to three places and to a store, so the record can be read back from any of
  // them.
  for (rt::Place p : {rt::Place::App, rt::Place::Documents, rt::Place::User})
    EXPECT_EQ(recorded(p), std::optional<std::string>(kKey)) << rt::placeName(p);
  EXPECT_EQ(device->stores().open(StorageInstalledGames::STORE_NAME)->getString("list"), kKey);
  ASSERT_TRUE(authorised());
  // The request already names this game, although its key was not in the files when init returned.
  EXPECT_EQ(live.requests("getAuth")[0]["query"]["installed_games"], kKey);

  // A fresh installation is played by emptying the data directory. The client and the device go
  // first, so that nothing is still using the files while they are removed.
  Lumaro::shutdown();
  device.reset();
  for (const auto& entry : std::filesystem::directory_iterator(data.path()))
    std::filesystem::remove_all(entry.path());
  startDevice();
  Lumaro::init(kKey);
  EXPECT_EQ(recorded(rt::Place::App).value_or(""), "");  // nothing written yet
  // No tick has passed since init, so the write has to happen on the way out.
  Lumaro::shutdown();
  EXPECT_EQ(recorded(rt::Place::App), std::optional<std::string>(kKey));
}

TEST_F(ClientTest, AnUnknownKeyChangesNothingButTheMasterId) {
  Lumaro::init("00000000000000000000000000000000");
  // This waits for the answer to be taken in, not for the key to be accepted; a refusal also ends
  // the wait.
  ASSERT_TRUE(authorised());
  EXPECT_EQ(S().master_id, 0);
  EXPECT_FALSE(S().moreGamesEnable);
  EXPECT_FALSE(S().dataNextLoaded);
  EXPECT_NE(logSoFar().find("[Lumaro] Cant't load the Lumaro API. Put a correct game key."),
            std::string::npos);
}

TEST_F(ClientTest, QueryValuesArePercentEncoded) {
  // Another application wrote a hostile key into the shared record.
  device->files().writeLengthPrefixed(rt::Place::Documents,
                                      "lumaroinstalledList/installedGames.str", "abc&udid=evil#x");
  Lumaro::init(kKey);
  ASSERT_TRUE(authorised());
  json auth = live.requests("getAuth")[0];
  // The server's decoded value must be the whole hostile key, then a comma and this game's key.
  EXPECT_EQ(auth["query"]["installed_games"], std::string("abc&udid=evil#x,") + kKey);
  EXPECT_NE(auth["query"]["udid"], "evil");
  // In the raw request & has become %26, = %3D, # %23 and the comma %2C. Left as it was, the &
  // would have begun a second udid.
  EXPECT_NE(auth["target"].get<std::string>().find("abc%26udid%3Devil%23x%2C"), std::string::npos);
}

TEST_F(ClientTest, WithoutTheDeviceIdExtensionALocalIdIsMadeAndStartUpGoesOn) {
  // Makes each extension context fail to be created, so the client has to make the id by itself.
  platform::setExtensionMaker([](const std::string&) { return nullptr; });
  useScreen();
  Lumaro::init(kKey);
  ASSERT_TRUE(authorised());
  const std::string udid = live.requests("getAuth")[0]["query"]["udid"];
  EXPECT_TRUE(std::regex_match(udid, std::regex("[0-9a-f]{32}")));
  EXPECT_NE(logSoFar().find("The native extension context could not be created"),
            std::string::npos);
  // The rest of start-up ran: the back key reaches the client.
  screen->open = true;
  runtime.queueKey(rt::Key::Back);
  runtime.advanceFrames(1);
  EXPECT_FALSE(screen->open);
}

// The client sees the key before the listener added here. With nothing open it lets the key pass
// but prevents its default; with an open screen it closes it and stops the key there.
TEST_F(ClientTest, TheBackKeyClosesAnOpenScreenAndGoesNoFurther) {
  useScreen();
  Lumaro::init(kKey);
  listen();
  int later = 0;
  bool prevented = false;
  runtime.app().addEventListener(rt::KeyboardEvent::KEY_DOWN, [&](rt::Event& e) {
    ++later;
    prevented = e.isDefaultPrevented();
  });
  runtime.queueKey(rt::Key::Back);
  runtime.advanceFrames(1);
  EXPECT_EQ(later, 1);  // nothing open: the key goes on, its default prevented
  EXPECT_TRUE(prevented);
  // Set directly, so that the test does not depend on a list or an authorisation.
  screen->open = true;
  runtime.queueKey(rt::Key::Back);
  runtime.advanceFrames(1);
  EXPECT_EQ(later, 1);
  EXPECT_FALSE(screen->open);
  EXPECT_EQ(count(Lumaro::MOREAPPS_DISMISSED), 1);
  screen->open = true;
  // The menu key is handled in the same way as the back key.
  runtime.queueKey(rt::Key::Menu);
  runtime.advanceFrames(1);
  EXPECT_FALSE(screen->open);
  EXPECT_EQ(later, 1);
}

TEST_F(ClientTest, TheMoreGamesScreenOpensOnceAListEnabledItAndReportsItsImpression) {
  // A failed authorisation leaves the screen disabled, so the list has to be asked for separately.
  live.fault("getAuth", "500");
  useScreen();
  Lumaro::init(kKey);
  ASSERT_TRUE(seen("getAuth"));
  auto holder = std::make_shared<rt::Sprite>();
  runtime.stage().addChild(holder);
  // Comes too early and is dropped: no list is requested, as the single request counted below
  // shows.
  Lumaro::showMoreGamesApp(*holder);  // the list window is not open yet
  runtime.advance(1500);
  EXPECT_EQ(S().moreGameListloaded, 0);
  Lumaro::showMoreGamesApp(*holder);
  ASSERT_TRUE(ticker.until([&] { return S().moreGameListloaded == 1 && !screen->lists.empty(); }));
  // The list is handed to the screen, but the earlier wish to open it is not carried out later.
  EXPECT_EQ(screen->shown, 0);  // no list was there when it was asked for
  // A list by itself does not enable the screen.
  EXPECT_FALSE(S().moreGamesEnable);
  EXPECT_EQ(live.requests("campaign/viewMoreapps").size(), 1u);
  // The authorisation answer, at the next window, enables it.
  live.reset();
  runtime.advance(6000);
  runtime.queueLifecycle(rt::Event::NETWORK_CHANGE);
  ASSERT_TRUE(authorised());
  // The list is there and the screen enabled, so this call opens it at once and reports the
  // impression.
  Lumaro::showMoreGamesApp(*holder);
  EXPECT_EQ(screen->shown, 1);
  ASSERT_TRUE(seen("sendData/moreappsImpression"));
  json imp = live.requests("sendData/moreappsImpression")[0]["query"];
  EXPECT_EQ(imp["id_campaigns"], S().moreGamesAppList);
  EXPECT_EQ(imp["master_id"], "4242");
  // The reset above also cleared the server's record, so this counts only what came after it.
  EXPECT_EQ(live.requests("campaign/viewMoreapps").size(), 0u);  // once received, never again
}

// The address decides about the whole press: when it is refused, there is no event, no page and no
// report either.
TEST_F(ClientTest, AMoreAppsClickOpensTheStoreOnlyForAnAllowedAddress) {
  useScreen();
  Lumaro::init(kKey);
  ASSERT_TRUE(authorised());
  listen();
  MoreAppsGame game;
  game.campaignId = 501;
  game.idGame = 101;
  game.marketUrl = "market://details?id=sample.berrypops";
  screen->callbacks.onClick(game);
  EXPECT_EQ(count(Lumaro::MOREAPPS_CLICKED), 1);
  EXPECT_EQ(device->urls().opened().back(), game.marketUrl);
  ASSERT_TRUE(seen("sendData/moreappsClick"));
  json click = live.requests("sendData/moreappsClick")[0]["query"];
  EXPECT_EQ(click["id_campaign"], "501");
  EXPECT_EQ(click["game_id"], "101");
  EXPECT_EQ(click["device_id"], S().udid);

  for (const char* hostile :
       {"javascript:alert(1)", "file:///etc/passwd", "intent://x#Intent;end", ""}) {
    // The ids stay valid, so the address is the only ground for a refusal.
    game.marketUrl = hostile;
    screen->callbacks.onClick(game);
  }
  EXPECT_EQ(count(Lumaro::MOREAPPS_CLICKED), 1);
  EXPECT_EQ(device->urls().opened().size(), 1u);
  // Gives a wrongly sent report time to reach the server before the count.
  ticker.forMs(200);
  EXPECT_EQ(live.requests("sendData/moreappsClick").size(), 1u);
}

TEST_F(ClientTest, AMoreAppsClickCountsOnlyOnceTheParentalGateLetsThePageOpen) {
  useScreen();
  Lumaro::init(kKey);
  ASSERT_TRUE(authorised());
  listen();
  MoreAppsGame game;
  game.campaignId = 501;
  game.idGame = 101;
  game.marketUrl = "market://details?id=sample.berrypops";
  HeldGate gate;
  screen->callbacks.onClick(game);
  // Each press waits at the gate on its own; a second one does not replace the first.
  screen->callbacks.onClick(game);
  ASSERT_EQ(gate.waiting.size(), 2u);
  gate.waiting.clear();  // both turned away
  ticker.forMs(200);
  EXPECT_EQ(count(Lumaro::MOREAPPS_CLICKED), 0);
  EXPECT_TRUE(device->urls().opened().empty());
  EXPECT_TRUE(live.requests("sendData/moreappsClick").empty());

  screen->callbacks.onClick(game);
  gate.pass();
  EXPECT_EQ(count(Lumaro::MOREAPPS_CLICKED), 1);
  // Exactly one page: the two presses turned away earlier must not come back with this one.
  EXPECT_EQ(device->urls().opened(), std::vector<std::string>{game.marketUrl});
  EXPECT_TRUE(seen("sendData/moreappsClick"));
}

// Each fault of the authorisation answer ends in the client's rule and a log line, never a
// hang, and no frame waits for the network.
TEST_F(ClientTest, EveryAuthorisationFaultLeavesTheClientSound) {
  // One fault of the server, the log line that has to follow and the state it has to leave. An
  // empty log piece means that the log is not checked.
  struct Case {
    std::string mode;
    std::string logged;  // a piece of the log line
    std::function<void(LumaroState&)> check;
  };
  // The answer was not used at all, so the state is that of a client that has just started.
  auto untouched = [](LumaroState& s) {
    EXPECT_FALSE(s.dataNextLoaded);
    EXPECT_FALSE(s.moreGamesEnable);
    EXPECT_EQ(s.master_id, 0);
  };
  // The answer was read and its master id taken, but it does not allow the more-games screen.
  auto disabled = [](LumaroState& s) {
    EXPECT_FALSE(s.moreGamesEnable);
    EXPECT_EQ(s.master_id, 4242);
  };
  const std::vector<Case> cases = {
      {"500", "[http] ", untouched},
      {"404", "[http] ", untouched},
      {"slow", "[http] ", untouched},
      {"trickle", "[http] ", untouched},
      {"truncated", "[http] ", untouched},
      {"huge", "[http] ", untouched},
      {"empty", "authorisation answer unreadable", untouched},
      {"half_json", "authorisation answer unreadable", untouched},
      {"bad_utf8", "authorisation answer unreadable", untouched},
      {"html", "authorisation answer unreadable", untouched},
      {"success_false", "Cant't load the Lumaro API", untouched},
      {"success_string", "success is not a boolean",
       [](LumaroState& s) {
         // The set of games is dropped when success has the wrong type, while the master id from
         // the same answer is still taken.
         EXPECT_FALSE(s.dataNextLoaded);
         EXPECT_EQ(s.master_id, 4242);
       }},
      {"total_string", "total missing or not a number",
       [](LumaroState& s) {
         EXPECT_FALSE(s.moreGamesEnable);
         // The games are kept, only their total falls back to 0; that is what leaves the
         // more-games screen off.
         ASSERT_TRUE(s.dataNextLoaded);
         EXPECT_EQ(s.dataNextLoaded->total, 0);
       }},
      {"games_object", "",
       [](LumaroState& s) {
         EXPECT_FALSE(s.dataNextLoaded);
         EXPECT_FALSE(s.moreGamesEnable);
       }},
      {"missing_games", "", [](LumaroState& s) { EXPECT_FALSE(s.dataNextLoaded); }},
      {"total_zero", "", disabled},
      {"total_negative", "clamped", disabled},
      {"total_above", "clamped",
       [](LumaroState& s) {
         EXPECT_TRUE(s.moreGamesEnable);
         // The total is brought down to the three games that really came.
         EXPECT_EQ(s.dataNextLoaded->total, 3);
       }},
      {"layout1", "", [](LumaroState& s) { EXPECT_EQ(s.bannerVersion, 1); }},
      {"align_left", "", [](LumaroState& s) { EXPECT_EQ(s.bannerAlign, -1); }},
      {"align_right", "", [](LumaroState& s) { EXPECT_EQ(s.bannerAlign, 1); }},
      {"layout_unknown", "unknown banner_version 7",
       [](LumaroState& s) {
         // An unknown layout falls back to layout 2, centred.
         EXPECT_EQ(s.bannerVersion, 2);
         EXPECT_EQ(s.bannerAlign, 0);
       }},
      {"hostile", "image name refused",
       [](LumaroState& s) {
         ASSERT_TRUE(s.dataNextLoaded);
         const auto& games = s.dataNextLoaded->games;
         ASSERT_EQ(games.size(), 2u);  // the two games without whole-number ids are skipped
         EXPECT_EQ(games[0].gameId, 201);
         EXPECT_EQ(games[0].icon, "");  // "../../../etc/passwd"
         // The over-long name is cut to exactly the limit; the game itself stays.
         EXPECT_EQ(games[0].name.size(), kMaxNameChars);
         EXPECT_EQ(games[1].icon, "lemon_lane.png");
         // Counts the games that were kept, not those that were sent.
         EXPECT_EQ(s.dataNextLoaded->total, 2);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Lumaro::shutdown();
    live.reset();
    // One answer is spoilt per case. For slow it is held back by 10 s, so the client has to give
    // up by itself.
    live.fault("getAuth", c.mode, 1, c.mode == "slow" ? 10000 : 0);
    logSoFar();
    log.clear();
    // The longest frame is measured for each case separately, from its init on.
    ticker.maxFrameMs = 0;
    Lumaro::init(kKey);
    // Waits for the end of the request and not for an authorisation, which most of these cases
    // never reach.
    ASSERT_TRUE(ticker.until([&] { return !S().authRequest.pending(); }));
    c.check(S());
    if (!c.logged.empty()) {
      EXPECT_NE(logSoFar().find(c.logged), std::string::npos) << log;
    }
    // A frame at 60 per second lasts about 16.7 ms; a longer one would mean that it had waited for
    // the network.
    EXPECT_LT(ticker.maxFrameMs, 16.0);
  }
}

// The list counts as loaded once an answer has come, even one that is rejected, and that is what
// prevents further requests.
TEST_F(ClientTest, AMoreAppsAnswerWithoutGamesIsRejectedAndNotAskedAgain) {
  live.fault("getAuth", "500");
  live.fault("campaign/viewMoreapps", "missing_games");
  useScreen();
  Lumaro::init(kKey);
  auto holder = std::make_shared<rt::Sprite>();
  // The list may be asked for only after this wait.
  runtime.advance(1500);
  Lumaro::showMoreGamesApp(*holder);
  ASSERT_TRUE(ticker.until([&] { return S().moreGameListloaded == 1; }));
  ticker.forMs(50);
  EXPECT_TRUE(screen->lists.empty());
  EXPECT_NE(logSoFar().find("Lumaro.getMoreApps: "), std::string::npos);
  // Waits as long again before the second try, so that it is the loaded mark and not the timing
  // that holds the request back.
  runtime.advance(1500);
  Lumaro::showMoreGamesApp(*holder);
  ticker.forMs(100);
  EXPECT_EQ(live.requests("campaign/viewMoreapps").size(), 1u);
}

}  // namespace
}  // namespace sf::lumaro::test
