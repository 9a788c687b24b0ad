// The cross-promotion banner on the stage, fed by the development server: both layouts, the
// carousel, impressions and clicks, placements one after another, the slot, image faults.
#include <algorithm>

#include "lumaro/construct/frame1.hpp"
#include "lumaro/construct/lumaro_banner_slot.hpp"
#include "lumaro_fixture.hpp"
#include "runtime/core/input.hpp"
#include "runtime/text/text_field.hpp"

namespace sf::lumaro::test {
namespace {

using nlohmann::json;

// The tests follow the banner from authorisation to its reports. ready() brings in the first set
// of games with their pictures, place() asks for a banner, and the banner itself is built only on
// a later frame, which is why the tests advance the runtime before looking at it. Advancing the
// runtime moves the carousel, while the ticker waits let requests and answers pass. S() is the
// client's shared state and live holds what the server received, so a check can compare both
// sides.
class BannerTest : public LumaroTest {
 protected:
  void SetUp() override {
    LumaroTest::SetUp();
    host->name = "host";
    runtime.stage().addChild(host);
    Lumaro::DISPACHER().addEventListener(Lumaro::BANNER_CLICKED, [this](rt::Event&) { ++clicks; });
  }
  // Authorised, with the first set's thumbnails loaded.
  void ready() {
    Lumaro::init(kKey);
    ASSERT_TRUE(authorised());
    // iconsNext belongs to the set that the next placement will show, so a test that starts here
    // finds its pictures ready.
    ASSERT_TRUE(ticker.until([&] {
      for (auto& t : S().iconsNext)
        if (!t->hasPicture()) return false;
      return true;
    }));
  }
  // The content area is 366 x 130 at (10, 10) inside a banner of 386 x 148, with thumbnails of
  // 120.
  void place() { Lumaro::show(Lumaro::HORIZONTAL, 0, 0, 386, 148, *host, 10, 10, 366, 130, 120); }
  // Gives an empty string when there is no banner or no text in it, so a comparison fails instead
  // of following a null pointer.
  std::string shownName() {
    auto txt = S().bannerMc ? S().bannerMc->child<rt::TextField>("txt") : nullptr;
    return txt ? txt->text() : "";
  }
  // The games of the impressions reported so far (in id order: reports run side by side), once
  // at least `n` have arrived.
  std::vector<std::string> impressions(std::size_t n) {
    EXPECT_TRUE(seen("sendData/impression", n));
    // Leaves time for reports beyond n to arrive; without it a game reported twice could go
    // unnoticed.
    ticker.forMs(100);
    std::vector<std::string> out;
    for (auto& r : live.requests("sendData/impression"))
      out.push_back(r["query"].value("game_id", ""));
    std::sort(out.begin(), out.end());
    return out;
  }
  // Sends the event straight to the object, without any hit test. The type matters: the arrows
  // answer to CLICK, the thumbnails to MOUSE_UP.
  void click(rt::DisplayObject& o, const char* type) {
    rt::MouseEvent e(type, {0, 0}, {0, 0}, false);
    o.dispatchEvent(e);
  }
  std::shared_ptr<rt::Sprite> host = std::make_shared<rt::Sprite>();
  int clicks = 0;
};

TEST_F(BannerTest, TurnsEveryFiveSecondsAndReportsEachGameOncePerPlacement) {
  ready();
  place();
  // Placing only asks for the banner; nothing is built within the call.
  EXPECT_FALSE(S().back);
  runtime.advance(100);
  ASSERT_TRUE(S().back);
  EXPECT_EQ(shownName(), "BERRY POPS");
  auto ico = S().bannerMc->child<rt::DisplayObjectContainer>("icoCont");
  ASSERT_TRUE(ico->child<Frame1>(""));  // the first game's thumbnail, in place
  // A turn comes on the first frame at or after 5 s of the carousel's own count.
  const std::vector<std::string> order = {"COCOA CASTLE", "LEMON LANE", "BERRY POPS",
                                          "COCOA CASTLE"};
  double elapsed = 0;
  // Takes a time counted from the start of the loop and advances by the difference: after
  // until(4900), until(5200) moves on by 300.
  auto until = [&](double ms) {
    runtime.advance(ms - elapsed);
    elapsed = ms;
  };
  // Each turn is bracketed, still the old name 100 ms before it is due and the new one 200 ms
  // after. Four turns over three games bring the first ones round again.
  for (std::size_t n = 1; n <= order.size(); ++n) {
    const std::string before = shownName();
    until(5000.0 * static_cast<double>(n) - 100);
    EXPECT_EQ(shownName(), before) << n;
    until(5000.0 * static_cast<double>(n) + 200);
    EXPECT_EQ(shownName(), order[n - 1]) << n;
  }
  // Games 101 and 102 were shown twice by now, yet each has one report.
  EXPECT_EQ(impressions(3), (std::vector<std::string>{"101", "102", "103"}));
  for (const json& r : live.requests("sendData/impression")) {
    // Game 103 belongs to another campaign than the first two, so the campaign must be taken from
    // the game and not from the set.
    EXPECT_EQ(r["query"]["id_campaign"], r["query"]["game_id"] == "103" ? "502" : "501");
    EXPECT_EQ(r["query"]["master_id"], "4242");
    EXPECT_EQ(r["query"]["device_id"], S().udid);
  }
}

TEST_F(BannerTest, AnArrowTurnsAtOnceAndHoldsTheCarouselFiveSeconds) {
  ready();
  place();
  // 100 ms to build the banner, then 4 s of the 5 that a turn needs.
  runtime.advance(100 + 4000);
  click(*S().bannerMc->child<rt::DisplayObject>("btnRight"), rt::MouseEvent::CLICK);
  EXPECT_EQ(shownName(), "COCOA CASTLE");
  // The hold lasts 5 s and the last second of the count follows, so the turn is due 6 s after the
  // press: not yet at 5900, done at 6100.
  runtime.advance(5900);  // 5 s held, then the 4 s collected before the press go on
  EXPECT_EQ(shownName(), "COCOA CASTLE");
  runtime.advance(200);
  EXPECT_EQ(shownName(), "LEMON LANE");
  // Three steps back over three games, by way of the first game and round to the last, end where
  // they began.
  click(*S().bannerMc->child<rt::DisplayObject>("btnLeft"), rt::MouseEvent::CLICK);
  click(*S().bannerMc->child<rt::DisplayObject>("btnLeft"), rt::MouseEvent::CLICK);
  click(*S().bannerMc->child<rt::DisplayObject>("btnLeft"), rt::MouseEvent::CLICK);
  EXPECT_EQ(shownName(), "LEMON LANE");  // round the set backwards
}

TEST_F(BannerTest, DoesNotTurnWhileTheApplicationIsInTheBackground) {
  ready();
  place();
  runtime.advance(100);
  runtime.queueLifecycle(rt::Event::DEACTIVATE);
  // Long enough for two turns if the time in the background counted.
  runtime.advance(12000);
  EXPECT_EQ(shownName(), "BERRY POPS");
  runtime.queueLifecycle(rt::Event::ACTIVATE);
  // One turn and not three: the count goes on from where it stood.
  runtime.advance(5100);
  EXPECT_EQ(shownName(), "COCOA CASTLE");
}

TEST_F(BannerTest, ASecondPlacementRemovesTheFirstAndShowsTheSetItFetched) {
  ready();
  place();
  runtime.advance(100);
  // The first placement used up its set and asked for another; the second must wait for that
  // answer, or it would have nothing new to show.
  ASSERT_TRUE(ticker.until([&] { return S().dataNextLoaded && !S().campaignRequest.pending(); }));
  EXPECT_EQ(S().dataNextLoaded->games[0].name, "Minty Mountain");
  place();
  EXPECT_FALSE(S().back);  // removed at once
  runtime.advance(100);
  EXPECT_EQ(shownName(), "MINTY MOUNTAIN");
  EXPECT_TRUE(seen("campaign/view", 2));  // each placement asks for the next set
}

// A placement that is hidden or replaced before its frame must neither build a banner nor ask for
// a set. Two placements in a row therefore leave one request.
TEST_F(BannerTest, HideAndANewShowCancelAPendingBuild) {
  ready();
  place();
  Lumaro::hide();
  runtime.advance(300);
  EXPECT_FALSE(S().back);
  EXPECT_TRUE(live.requests("campaign/view").empty());
  place();
  place();
  runtime.advance(300);
  EXPECT_TRUE(S().back);
  // Gives a second request the time to arrive before counting.
  ticker.forMs(150);
  EXPECT_EQ(live.requests("campaign/view").size(), 1u);
}

TEST_F(BannerTest, APressSendsTheClickAndOpensTheStoreOfAnAllowedAddressOnly) {
  ready();
  place();
  runtime.advance(100);
  auto thumb = S().bannerMc->child<rt::DisplayObjectContainer>("icoCont")->child<Frame1>("");
  ASSERT_TRUE(thumb);
  click(*thumb, rt::MouseEvent::MOUSE_UP);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(device->urls().opened().back(), "market://details?id=sample.berrypops");
  ASSERT_TRUE(seen("sendData/click"));
  json form = live.requests("sendData/click")[0]["form"];
  EXPECT_EQ(form, (json{{"id_game", "101"},
                        {"device_id", S().udid},
                        {"creative_id", "501"},
                        {"master_id", "4242"}}));

  // Stands alone, without parent or stage; its handler runs all the same, and the address alone
  // must stop it. No event, no page and no report may follow.
  auto hostile = std::make_shared<Frame1>("5", "", S().udid, "6", "javascript:alert(1)", 4242, 140);
  click(*hostile, rt::MouseEvent::MOUSE_UP);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(device->urls().opened().size(), 1u);
  ticker.forMs(150);
  EXPECT_EQ(live.requests("sendData/click").size(), 1u);
}

TEST_F(BannerTest, APressCountsOnlyOnceTheParentalGateLetsTheStoreOpen) {
  ready();
  place();
  runtime.advance(100);
  auto thumb = S().bannerMc->child<rt::DisplayObjectContainer>("icoCont")->child<Frame1>("");
  ASSERT_TRUE(thumb);
  // While this exists, page openings are held in its waiting list and go on only when the test
  // passes them.
  HeldGate gate;
  click(*thumb, rt::MouseEvent::MOUSE_UP);
  ASSERT_EQ(gate.waiting.size(), 1u);
  // Dropping the held entries is how the test plays a refusal; the press must leave no trace.
  gate.waiting.clear();  // turned away
  ticker.forMs(150);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(device->urls().opened().empty());
  EXPECT_TRUE(live.requests("sendData/click").empty());

  click(*thumb, rt::MouseEvent::MOUSE_UP);
  gate.pass();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(device->urls().opened().size(), 1u);
  EXPECT_TRUE(seen("sendData/click"));
}

TEST_F(BannerTest, LayoutOneLaysThreeThumbnailsOverItsBackground) {
  // The fault applies to one answer, the authorisation, which then names layout 1.
  live.fault("getAuth", "layout1", 1);
  ready();
  ASSERT_EQ(S().bannerVersion, 1);
  Lumaro::show(Lumaro::HORIZONTAL, 0, 0, 780, 300, *host, 20, 20, 742, 264, 242);
  runtime.advance(100);
  ASSERT_TRUE(S()._thumbsContainer);
  ASSERT_EQ(S()._thumbsContainer->numChildren(), 4);  // its transparent fill and three games
  // Three thumbnails of 242 leave 742 - 726 = 16 units, shared out as four gaps of 4. They stand
  // at x = 4, 250 and 496, and the last ends at 738, one gap before the edge.
  const double gap = (742 - 3 * 242) / 4.0;
  for (int i = 0; i < 3; ++i) {
    auto t = S().icons[static_cast<std::size_t>(i)];
    EXPECT_EQ(t->parent(), S()._thumbsContainer.get());
    EXPECT_DOUBLE_EQ(t->x, (242 + gap) * i + gap);
    EXPECT_DOUBLE_EQ(t->y, (264 - 242) / 2.0);
  }
  ASSERT_TRUE(seen("sendData/impression"));
  // This layout shows its games together, so one report names them all as pairs of campaign and
  // game.
  EXPECT_EQ(live.requests("sendData/impression")[0]["query"]["id_campaigns"],
            "501_101,501_102,502_103");
}

// The scale of 0.5 halves the design numbers: 780 x 300 becomes 390 x 150, the content 742 x 264
// becomes 371 x 132, and the thumbnail 242 becomes 121.
TEST_F(BannerTest, TheSlotPlacesTheBannerByItsScaledDesignNumbers) {
  ready();
  auto slot = art().makeAs<LumaroBannerSlot>(LumaroBannerSlot::SYMBOL);
  slot->scaleX = slot->scaleY = 0.5;  // 390 x 150
  host->addChild(slot);
  // Putting the slot on the stage is enough to ask for the banner; no frame has passed yet.
  ASSERT_TRUE(S().params.placement);
  const Placement& p = *S().params.placement;
  EXPECT_EQ(p.type, Lumaro::HORIZONTAL);
  EXPECT_DOUBLE_EQ(p.width, 390);
  EXPECT_DOUBLE_EQ(p.height, 150);
  EXPECT_DOUBLE_EQ(p.cont_x, 10);
  EXPECT_DOUBLE_EQ(p.cont_y, 10);
  EXPECT_DOUBLE_EQ(p.cont_width, 371);
  EXPECT_DOUBLE_EQ(p.cont_height, 132);
  EXPECT_DOUBLE_EQ(p.thumb_size, 121);
  EXPECT_EQ(LumaroBannerSlot::getInstance(*host), slot);
  runtime.advance(100);
  EXPECT_EQ(S().back->parent(), slot.get());
  // Taking the slot away must take its banner along at once.
  host->removeChild(slot.get());
  EXPECT_FALSE(S().back);
}

TEST_F(BannerTest, TheServingLevelsFrameCarriesTheBanner) {
  ready();
  auto frame =
      std::dynamic_pointer_cast<rt::DisplayObjectContainer>(art().make("Serve.BannerSlot"));
  ASSERT_TRUE(frame);
  frame->name = "lumaroMc";
  host->addChild(frame);
  // The slot lies inside the frame made from the art and is found by searching from the frame.
  auto slot = LumaroBannerSlot::getInstance(*frame);
  ASSERT_TRUE(slot);
  runtime.advance(100);
  ASSERT_TRUE(S().back);
  EXPECT_EQ(S().back->parent(), slot.get());
  // Measured in the frame's own coordinates, so the limits below hold wherever the frame is
  // placed.
  const rt::Rect box = S().bannerMc->getBounds(frame.get());
  EXPECT_GE(box.x, 0);
  EXPECT_LE(box.x + box.width, 306);  // inside the frame and its shadow
  EXPECT_LE(box.y + box.height, 258);
  EXPECT_EQ(shownName(), "BERRY POPS");
}

TEST_F(BannerTest, AnUnknownTypeIsLoggedAndTakenAsHorizontal) {
  ready();
  Lumaro::show("diagonal", 0, 0, 386, 148, *host, 10, 10, 366, 130, 120);
  EXPECT_EQ(S().params.placement->type, Lumaro::HORIZONTAL);
  EXPECT_NE(logSoFar().find("You need enter a valid type"), std::string::npos);
}

// Pictures that fail leave their thumbnail empty; the banner still turns and names the game.
TEST_F(BannerTest, BadHugeAndLoopingIconsLeaveTheThumbnailEmpty) {
  for (const auto& [mode, logged] :
       std::vector<std::pair<std::string, std::string>>{{"bad_icon", "is not a PNG picture"},
                                                        {"huge_icon", "refused: 20000 x 20000"},
                                                        {"looping_icon", "redirect"}}) {
    SCOPED_TRACE(mode);
    // Each case starts from a stopped client and a reset server, so no set or fault is carried
    // over.
    Lumaro::shutdown();
    live.reset();
    live.fault("images", mode);
    // Collects what was logged so far, only to throw it away; otherwise a line from an earlier
    // case could end the wait below too soon.
    logSoFar();
    log.clear();
    Lumaro::init(kKey);
    ASSERT_TRUE(authorised());
    // ready() cannot be used here, since it waits for pictures that never come; the log line marks
    // the failure instead.
    ASSERT_TRUE(ticker.until([&] { return logSoFar().find(logged) != std::string::npos; }));
    place();
    runtime.advance(100);
    EXPECT_EQ(shownName(), "BERRY POPS");
    for (auto& t : S().icons) EXPECT_FALSE(t->hasPicture());
    // An empty thumbnail must not hold up the carousel.
    runtime.advance(5100);
    EXPECT_EQ(shownName(), "COCOA CASTLE");
  }
}

TEST_F(BannerTest, AnIconThatArrivesLateIsPutInPlaceWithoutASecondReport) {
  live.fault("images", "slow", 0, 300);
  Lumaro::init(kKey);
  ASSERT_TRUE(authorised());
  place();
  runtime.advance(100);
  runtime.queueLifecycle(rt::Event::DEACTIVATE);  // holds the carousel on the first game
  auto ico = S().bannerMc->child<rt::DisplayObjectContainer>("icoCont");
  // At this point either no thumbnail is in place or it has no picture yet; both are allowed.
  EXPECT_FALSE(ico->child<Frame1>("") && ico->child<Frame1>("")->hasPicture());
  ASSERT_TRUE(ticker.until([&] {
    auto t = ico->child<Frame1>("");
    return t && t->hasPicture();
  }));
  // The picture's arrival updates the thumbnail already shown, which must not count as showing the
  // game again.
  EXPECT_EQ(impressions(1), std::vector<std::string>{"101"});
}

}  // namespace
}  // namespace sf::lumaro::test
