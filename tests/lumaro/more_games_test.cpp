// The more-games screen against the development server: the list from the service and from
// the cache, icon downloads and their spacing, the merge of records, the shared cache files'
// faults, scrolling with fling and recycled rows, choosing a game, and closing.
#include <fstream>

#include "lumaro/more_games/more_games_model.hpp"
#include "lumaro_fixture.hpp"
#include "runtime/core/input.hpp"
#include "runtime/device/atomic_file.hpp"
#include "runtime/device/png.hpp"
#include "support/driver.hpp"

namespace sf::lumaro::test {
namespace {

using moregames::GameInfo;
using moregames::MoreGamesApp;
using moregames::MoreGamesCache;
using moregames::View;

// Drives the more-games screen with lists, failing downloads, damaged cache files and simulated
// touches. Some tests go through the Lumaro client and the development server's list; others build
// a MoreGamesApp with make() and hand it a list from listOf(). A list is merged into records keyed
// by campaign and game, which queue icon downloads and are saved in the documents folder, so
// dropping an app and calling make() again shows what survives a restart. Time passes in frames,
// or through the ticker while a network answer is awaited.
const char* const kIcons[] = {"berry_pops.png", "cocoa_castle.png", "lemon_lane.png"};

// Spreads the games over three campaigns and three pictures while the game ids stay distinct. Game
// 4 is campaign 700 + 4 % 3 = 701 with id 1004, so its key is 701_1004 and its picture
// cocoa_castle.png.
MoreAppsGame game(int i, std::int64_t stamp = 555, bool featured = false) {
  MoreAppsGame g;
  g.campaignId = 700 + i % 3;
  g.idGame = 1000 + i;
  g.title = "Game " + std::to_string(i);
  g.iconUrl = kIcons[i % 3];
  g.iconLastUpdate = stamp;
  g.marketUrl = "market://details?id=sample.g" + std::to_string(i);
  g.featured = featured;
  return g;
}

MoreAppsList listOf(int n) {
  MoreAppsList l;
  for (int i = 0; i < n; ++i) l.games.push_back(game(i));
  l.total = n;
  return l;
}

class MoreGamesTest : public LumaroTest {
 protected:
  // Builds a screen without the client around it and records what its callbacks report. Folder and
  // key are the same at each call, so a later app reads the cache an earlier one left.
  std::unique_ptr<MoreGamesApp> make() {
    MoreGamesCallbacks cb;
    cb.onClick = [this](const MoreAppsGame& g) { clicked.push_back(g.pair()); };
    cb.onDismissed = [this] { ++dismissed; };
    return std::make_unique<MoreGamesApp>(art(), device->files(), kKey, cb);
  }
  std::filesystem::path cacheDir() const { return data.path() / "documents" / "lumaromoreApps"; }
  void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  // Writes the length in two bytes, high byte first, ahead of the text: 300 bytes give 1 and 44.
  // The text must stay within 65535 bytes.
  void writePrefixed(const std::filesystem::path& p, const std::string& text) {
    std::string b;
    b.push_back(static_cast<char>(text.size() >> 8));
    b.push_back(static_cast<char>(text.size() & 0xFF));
    writeFile(p, b + text);
  }
  bool allIcons(const MoreGamesApp& app) {
    for (const std::string& k : app.viewList())
      if (!app.record(k) || !app.record(k)->icon_bmp) return false;
    return true;
  }
  // The stage point of row `i` (of the 11 at the start) at design x 600.
  static rt::Point rowPoint(int i) {
    // The middle of row 0 is at -256 - 12 + 384 + 64 = 180 in design units, and row 2 lies at 436.
    // This holds until the list scrolls.
    const double designY = -2 * 128 - 12 + 3 * 128 + i * 128 + 64;
    return {600 * 1280.0 / View::DESIGN_W, designY * 768.0 / View::DESIGN_H};
  }
  std::vector<std::string> clicked;
  int dismissed = 0;
  rt::test::Driver drive{runtime};
};

TEST_F(MoreGamesTest, TheServiceListOpensWithIconsAndWorksOfflineFromItsCacheAfterwards) {
  // The maker has to be in place before init(), which creates the screen with it. It outlives the
  // restart below, where init() runs again without setting it.
  Lumaro::setMoreGamesAppMaker(moregames::moreGamesAppMaker(art()));
  Lumaro::init(kKey);
  ASSERT_TRUE(authorised());
  auto* app = dynamic_cast<MoreGamesApp*>(S().moreGamesApp.get());
  ASSERT_NE(app, nullptr);
  ASSERT_EQ(app->viewList().size(), 12u);
  EXPECT_EQ(app->viewList()[0], "501_101");
  EXPECT_TRUE(app->externalWrite());
  ASSERT_TRUE(ticker.until([&] { return allIcons(*app); }));
  EXPECT_TRUE(std::filesystem::exists(cacheDir() / "support.tss"));
  EXPECT_TRUE(std::filesystem::exists(cacheDir() / "501" / "101" / "ico.ibm"));
  EXPECT_TRUE(std::filesystem::exists(cacheDir() / "501" / "101" / "info.jsn"));
  ASSERT_TRUE(Lumaro::showMoreGamesApp(runtime.stage()));
  EXPECT_TRUE(app->isOpen());
  const auto& row0 = *app->view().rows()[0];
  EXPECT_TRUE(row0.visible);
  EXPECT_EQ(row0.child<rt::TextField>("txtTitle")->text(), "Berry Pops");
  EXPECT_TRUE(row0.child<rt::DisplayObject>("featured")->visible);
  EXPECT_FALSE(row0.child<rt::DisplayObject>("loadingCircle")->visible);

  // The data folder stays while the device and client are made anew, so app must be fetched again.
  // With every route answering 500, the twelve games and their icons can come from the cache
  // alone.
  restart();
  live.fault("*", "500");
  Lumaro::init(kKey);
  app = dynamic_cast<MoreGamesApp*>(S().moreGamesApp.get());
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(app->viewList().size(), 12u);
  EXPECT_TRUE(allIcons(*app));  // read from the cache at once
  EXPECT_TRUE(app->queue().empty());
  EXPECT_TRUE(Lumaro::showMoreGamesApp(runtime.stage()));
}

TEST_F(MoreGamesTest, IconAttemptsAreSpacedAndGrowWithoutLimit) {
  live.fault("images", "404");
  auto app = make();
  app->newGamesListFromServer(listOf(3));
  ASSERT_EQ(app->queue().size(), 3u);
  EXPECT_EQ(app->record("700_1000")->icon_load_timer, 30);
  EXPECT_EQ(app->record("701_1001")->icon_load_timer, 45);
  EXPECT_EQ(app->record("702_1002")->icon_load_timer, 60);
  // After attempt n the next wait is 30 x n frames, so the first icon is tried at frames 30, 60
  // and 120, while the second, due at 45, has not started yet.
  runtime.advanceFrames(30);
  EXPECT_EQ(app->record("700_1000")->icon_load_try, 1);
  EXPECT_EQ(app->record("701_1001")->icon_load_try, 0);
  runtime.advanceFrames(30);  // 30 x 1 after the first
  EXPECT_EQ(app->record("700_1000")->icon_load_try, 2);
  runtime.advanceFrames(59);  // 30 x 2 after the second, less one
  EXPECT_EQ(app->record("700_1000")->icon_load_try, 2);
  runtime.advanceFrames(1);
  EXPECT_EQ(app->record("700_1000")->icon_load_try, 3);
  EXPECT_EQ(app->queue().size(), 3u);
  EXPECT_FALSE(app->record("700_1000")->icon_bmp);
}

TEST_F(MoreGamesTest, AnIconThatIsNotAPngIsFetchedAgainWhetherDownloadedOrCached) {
  live.fault("images", "bad_icon", 1);
  auto app = make();
  app->newGamesListFromServer(listOf(1));
  ASSERT_TRUE(ticker.until([&] { return app->record("700_1000")->icon_load_try >= 2; }));
  ASSERT_TRUE(ticker.until([&] { return app->record("700_1000")->icon_bmp != nullptr; }));
  EXPECT_NE(logSoFar().find("is not a PNG"), std::string::npos);
  app.reset();

  rt::fileio::finishWrites();  // the cached icon is on disk before it is spoiled
  writeFile(cacheDir() / "700" / "1000" / "ico.ibm", "<html>not a picture</html>");
  app = make();
  ASSERT_EQ(app->viewList().size(), 1u);
  // The cached bytes are checked when read: the record is kept, but its icon is queued again
  // without a new list from the server.
  EXPECT_FALSE(app->record("700_1000")->icon_loaded);
  EXPECT_EQ(app->queue().size(), 1u);
  ASSERT_TRUE(ticker.until([&] { return app->record("700_1000")->icon_bmp != nullptr; }));
  rt::fileio::finishWrites();
  std::ifstream in(cacheDir() / "700" / "1000" / "ico.ibm", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  EXPECT_TRUE(rt::decodePng(bytes).has_value());
}

TEST_F(MoreGamesTest, VersionStampsCompareDigitByDigit) {
  // The first differing position decides, not the size of the number: 2 beats 19 because 2 is
  // above 1. Equal stamps are not new. The other rows agree with a missing character or a letter
  // counting as 0: 1234 beats 123 by its 4, while 0 does not beat an empty stamp.
  struct Case {
    const char* newer;
    const char* older;
    bool isNew;
  } cases[] = {{"124", "123", true}, {"123", "124", false}, {"123", "123", false},
               {"2", "19", true},    {"1a5", "105", false}, {"1234", "123", true},
               {"", "5", false},     {"9", "", true},       {"0", "", false}};
  for (const Case& c : cases)
    EXPECT_EQ(moregames::isNewVersion(c.newer, c.older), c.isNew) << c.newer << " vs " << c.older;
}

TEST_F(MoreGamesTest,
       MergingKeepsUnchangedRecordsReplacesNewerOnesAndShowsRemovedKeysUntilRestart) {
  auto app = make();
  app->newGamesListFromServer(listOf(4));
  ASSERT_TRUE(ticker.until([&] { return allIcons(*app); }));
  const std::size_t writes = app->listWrites();

  app->newGamesListFromServer(listOf(4));  // equal: nothing written, nothing queued
  EXPECT_EQ(app->listWrites(), writes);
  EXPECT_TRUE(app->queue().empty());

  MoreAppsList l = listOf(4);
  // The stamp decides for the whole record: 554 is below the stored 555 and the badge is
  // unchanged, so the new title is ignored too.
  l.games[0].iconLastUpdate = 554;  // older: kept
  l.games[0].title = "Renamed";
  l.games[1].iconLastUpdate = 556;  // newer: replaced and fetched again
  l.games[2].featured = true;       // badge changed: replaced
  l.games.pop_back();               // removed
  l.total = 3;
  app->newGamesListFromServer(l);
  EXPECT_EQ(app->listWrites(), writes + 1);
  EXPECT_EQ(app->record("700_1000")->title, "Game 0");
  // These are the second and third games: the third keeps stamp 555, yet replacing its record
  // queues its icon again.
  EXPECT_EQ(app->queue().size(), 2u);
  EXPECT_EQ(app->record("702_1002")->featured, 1);
  EXPECT_EQ(app->viewList().size(), 4u);  // the removed key stays shown
  ASSERT_TRUE(ticker.until([&] { return app->queue().empty(); }));
  app.reset();

  app = make();
  // The merge saved the list without 700_1003, which the first app went on showing.
  EXPECT_EQ(app->viewList(), (std::vector<std::string>{"700_1000", "701_1001", "702_1002"}));
  EXPECT_EQ(app->record("702_1002")->featured, 1);
}

TEST_F(MoreGamesTest, SharedCacheFilesWithBadKeysOrInfoAreSkipped) {
  const auto dir = cacheDir();
  // 5_6 is the one entry that survives, and it shows once despite being listed twice. 1_2, 7_8 and
  // 9_10 are well-formed keys whose info files are refused; the remaining pieces have no info file
  // to be read.
  writePrefixed(dir / (std::string("list_") + kKey + ".jsn"),
                "1_2,../../x_1,3_-4,abc,5_6,5_6,7_8,9_10,1234567890123456789_1");
  writePrefixed(dir / "1" / "2" / "info.jsn", "{not json");
  writePrefixed(
      dir / "5" / "6" / "info.jsn",
      R"({"campaign_id":5,"id_game":6,"title":"<b>Five</b>\u0007","icon_url":"../up.png",)"
      R"("icon_last_update":"7","market_url":"market://x","featured":1,"icon_loaded":false})");
  writePrefixed(dir / "7" / "8" / "info.jsn", R"({"campaign_id":70,"id_game":8})");  // not its key
  writePrefixed(dir / "9" / "10" / "info.jsn", R"({"campaign_id":9,"id_game":-10})");
  auto app = make();
  ASSERT_EQ(app->viewList(), std::vector<std::string>{"5_6"});
  const GameInfo* g = app->record("5_6");
  EXPECT_EQ(g->title, "<b>Five</b>");  // plain text: shown as written, control characters gone
  EXPECT_EQ(g->icon_url, "");          // a name reaching another folder is refused
  EXPECT_EQ(g->icon_last_update, "7");
  EXPECT_FALSE(std::filesystem::exists(data.path() / "documents" / "x_1"));
}

TEST_F(MoreGamesTest, TheListIsCappedSoThatItFitsItsFile) {
  std::vector<std::string> keys;
  // Keys of 18 + 1 + 18 = 37 characters: 700 of them with 699 commas take 26599 bytes, so the cap
  // on the number of keys cuts this list, not the 65535 bytes a two-byte length can express.
  for (int i = 0; i < 700; ++i)
    keys.push_back(std::to_string(100000000000000000 + i) + "_" +
                   std::to_string(900000000000000000 + i));
  const std::string text = moregames::listText(keys);
  EXPECT_LE(text.size(), 65535u);
  EXPECT_EQ(moregames::readListText(text).size(), moregames::kMaxListKeys);
  MoreGamesCache cache(device->files(), kKey);
  cache.writeList(keys);
  EXPECT_EQ(cache.readList().size(), moregames::kMaxListKeys);
}

TEST_F(MoreGamesTest, DragFlingAndRecyclingOfALongList) {
  live.fault("images", "404");
  auto app = make();
  const int n = 20;
  app->newGamesListFromServer(listOf(n));
  app->show(runtime.stage());
  View& v = app->view();
  drive.press(rowPoint(6));
  for (int i = 1; i <= 6; ++i) drive.move({rowPoint(6).x, rowPoint(6).y - 20.0 * i});
  EXPECT_TRUE(v.scrolling());
  EXPECT_EQ(v.speedY(), 25);  // 20 stage units are 25 design units
  // Lets go where the last move ended, 6 x 20 = 120, so the release adds no movement of its own
  // and the list keeps speed from the drag.
  drive.release({rowPoint(6).x, rowPoint(6).y - 120});
  EXPECT_EQ(v.glbTop() % 2, 0);
  const double flung = v.speedY();
  EXPECT_GT(flung, 1);
  drive.frames(1);
  EXPECT_NEAR(v.speedY(), flung * 0.9, 1e-9);
  // At 0.9 per frame even a speed of 25 drops below 1 within 31 frames, after which the list must
  // stand still.
  drive.frames(60);
  EXPECT_EQ(std::abs(v.speedY()) < 1, true);
  const double still = v.cont().y;
  drive.frames(5);
  EXPECT_EQ(v.cont().y, still);
  EXPECT_TRUE(clicked.empty());

  // Far down: rows recycle two at a time and stop at the end of the list.
  auto down = app->view().skin().child<rt::DisplayObject>("btnDown");
  drive.press(drive.centreOf(*down));
  drive.frames(120);
  drive.release(drive.centreOf(*down));
  drive.frames(60);
  // 20 - 11 + 1 = 10. The top row moves in twos, so it cannot stop at 9, where eleven rows would
  // just fit; the last row then lies past the end and is hidden.
  EXPECT_EQ(v.glbTop(), n - View::ROWS + 1);
  EXPECT_GE(v.cont().y, -128.0 * (n - 9) + 75);
  EXPECT_FALSE(down->visible);
  EXPECT_TRUE(app->view().skin().child<rt::DisplayObject>("btnUp")->visible);
  std::set<int> shown;
  for (const auto& row : v.rows())
    if (row->visible) shown.insert(v.rowIndex(*row));
  EXPECT_EQ(shown.size(), 10u);  // games 10 to 19; the eleventh row is past the end
  EXPECT_EQ(*shown.rbegin(), n - 1);
}

TEST_F(MoreGamesTest, ShortListsHideTheArrowsAndVeryShortOnesDoNotMove) {
  live.fault("images", "404");
  // The counts must rise: the cache left by one pass is read by the next, and removed keys stay
  // shown until restart, so 8 before 3 would leave eight games in the list.
  for (int n : {3, 6, 8}) {
    auto app = make();
    app->newGamesListFromServer(listOf(n));
    app->show(runtime.stage());
    View& v = app->view();
    drive.frames(1);
    EXPECT_FALSE(v.skin().child<rt::DisplayObject>("btnUp")->visible) << n;
    EXPECT_FALSE(v.skin().child<rt::DisplayObject>("btnDown")->visible) << n;
    drive.drag(rowPoint(2), {rowPoint(2).x, rowPoint(2).y - 400}, 8);
    drive.frames(60);
    if (n <= 6) {
      EXPECT_EQ(v.cont().y, 3 * 128) << n;
    }
    EXPECT_GE(v.cont().y, 128.0 * (8 - n) + 75 - 128 * 3) << n;
    app.reset();
  }
}

TEST_F(MoreGamesTest, AShortDragOnARowChoosesItALongerOneDoesNot) {
  live.fault("images", "404");
  auto app = make();
  app->newGamesListFromServer(listOf(12));
  app->show(runtime.stage());
  drive.frames(2);
  drive.press(rowPoint(2));
  // A drag of 2 stage units still counts as a tap, while the 9 of the second gesture do not; the
  // limit lies between.
  drive.move({rowPoint(2).x, rowPoint(2).y - 2});
  drive.release({rowPoint(2).x, rowPoint(2).y - 2});
  EXPECT_EQ(clicked, std::vector<std::string>{"702_1002"});
  drive.frames(30);

  clicked.clear();
  drive.press(rowPoint(3));
  drive.move({rowPoint(3).x, rowPoint(3).y - 8});
  drive.move({rowPoint(3).x, rowPoint(3).y - 9});
  drive.release({rowPoint(3).x, rowPoint(3).y - 9});
  EXPECT_TRUE(clicked.empty());
}

TEST_F(MoreGamesTest, EachChangeToHiddenIsDismissedExactlyOnce) {
  auto app = make();
  app->newGamesListFromServer(listOf(3));
  // The return value tells whether the screen went from shown to hidden, and onDismissed follows
  // the same change.
  EXPECT_FALSE(app->hide());  // never shown
  app->show(runtime.stage());
  EXPECT_TRUE(app->hide());
  EXPECT_FALSE(app->hide());
  EXPECT_EQ(dismissed, 1);

  app->show(runtime.stage());
  auto close =
      app->view().skin().child<rt::DisplayObjectContainer>("mcHead")->child<rt::DisplayObject>(
          "btnClose");
  drive.tap(*close);
  EXPECT_FALSE(app->isOpen());
  EXPECT_EQ(dismissed, 2);
  drive.tap(*close);  // no longer on the stage
  EXPECT_EQ(dismissed, 2);
}

TEST_F(MoreGamesTest, TheBackKeyAndHideCloseTheScreenOnceThroughTheClient) {
  Lumaro::setMoreGamesAppMaker(moregames::moreGamesAppMaker(art()));
  int events = 0;
  Lumaro::DISPACHER().addEventListener(Lumaro::MOREAPPS_DISMISSED, [&](rt::Event&) { ++events; });
  Lumaro::init(kKey);
  ASSERT_TRUE(authorised());
  ASSERT_TRUE(Lumaro::showMoreGamesApp(runtime.stage()));
  runtime.queueKey(rt::Key::Back);
  runtime.advanceFrames(1);
  EXPECT_FALSE(S().moreGamesApp->isOpen());
  // The screen is closed by now, so this second key and the hide() after it must not send another
  // event.
  runtime.queueKey(rt::Key::Back);
  runtime.advanceFrames(1);
  Lumaro::hide();
  EXPECT_EQ(events, 1);
}

}  // namespace
}  // namespace sf::lumaro::test
