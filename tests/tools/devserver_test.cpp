// The development server as the publisher service: its routes and sample data, the request
// log, and every fault mode as a client sees it on the wire.
#include <gtest/gtest.h>

#include <optional>

#include "runtime/core/log.hpp"
#include "runtime/device/http.hpp"
#include "runtime/device/image_loader.hpp"
#include "runtime/device/json.hpp"
#include "support/live_service.hpp"

namespace sf {
namespace {

using nlohmann::json;
// Sent by route() unless a test passes another key; getAuth/index answers success false to a key
// it does not know.
constexpr const char* kKey = "c551666b87a7a1925cfa7251568b0ad7";

// Each test sends real HTTP requests over loopback and advances the runtime until the callback has
// run, so the server, the client's limits and the frame loop all take part.
class DevServerTest : public testing::Test {
 protected:
  // Many tests provoke failures on purpose, so the log is silenced for the test and switched back
  // after it.
  void SetUp() override { rt::log::setQuiet(true); }
  void TearDown() override { rt::log::setQuiet(false); }

  // A finished request fills one of the two; both stay empty if the wait runs out first.
  struct Outcome {
    std::optional<rt::HttpResponse> response;
    std::optional<rt::HttpError> error;
  };
  Outcome get(const std::string& url) {
    Outcome out;
    bool done = false;
    auto req = http.get(url, {[&](const rt::HttpResponse& r) { out.response = r, done = true; },
                              [&](const rt::HttpError& e) { out.error = e, done = true; }});
    // The callbacks write to locals of this function, so it waits for one of them before
    // returning. The ticker's ten seconds lie well above the client's three second timeout, so
    // even a stalled request ends in time.
    EXPECT_TRUE(ticker.until([&] { return done; }));
    return out;
  }
  std::string route(const std::string& r, const std::string& key = kKey) {
    return live.lumaroHost() + "index.php?r=" + r + "&key=" + key;
  }
  // Parses with exceptions off, so a body that is not JSON gives a discarded value instead of a
  // throw; a request without a response fails the test and gives null.
  json answer(const std::string& url) {
    Outcome o = get(url);
    EXPECT_TRUE(o.response.has_value());
    return o.response ? json::parse(o.response->body, nullptr, false) : json();
  }

  // Declared first and so destroyed last: the server is still up while the client and the runtime
  // are torn down.
  test::LiveService live;
  rt::Runtime rt;
  rt::HttpClient http{rt, limits()};
  test::Ticker ticker{rt};

  // Short limits keep the fault tests quick: three seconds in all, or one second below 16 bytes a
  // second. Static, because it is called while the members are still being built.
  static rt::HttpLimits limits() {
    rt::HttpLimits l;
    l.totalTimeout = std::chrono::seconds(3);
    l.lowSpeedTime = std::chrono::seconds(1);
    l.lowSpeedBytesPerSecond = 16;
    return l;
  }
};

TEST_F(DevServerTest, AnswersEveryRouteWithTheSampleData) {
  json auth = answer(route("getAuth/index"));
  EXPECT_EQ(auth["success"], true);
  EXPECT_GT(auth["master_id"].get<int>(), 0);
  EXPECT_EQ(auth["banners"]["games"].size(), 3u);
  EXPECT_GE(auth["moreapps"]["games"].size(), 12u);
  // The flags are numbers, so a sum above zero means at least one game is featured.
  int featured = 0;
  for (auto& g : auth["moreapps"]["games"]) featured += g["featured"].get<int>();
  EXPECT_GT(featured, 0);

  // Banner sets rotate, and a set after the last comes round again.
  json first = answer(route("campaign/view"));
  // Calling the same route again is what moves to the next set, so these three requests must stay
  // separate and in order.
  json second = answer(route("campaign/view"));
  json third = answer(route("campaign/view"));
  EXPECT_NE(first["games"], second["games"]);
  EXPECT_NE(second["games"], third["games"]);
  // The fourth request need not match an earlier set here; it must only be a full one of three
  // games.
  EXPECT_EQ(answer(route("campaign/view"))["games"].size(), 3u);
  EXPECT_EQ(answer(route("campaign/viewMoreapps"))["total"], auth["moreapps"]["total"]);
  for (const char* r :
       {"sendData/moreappsImpression", "sendData/moreappsClick", "sendData/impression/"})
    EXPECT_EQ(answer(route(r))["success"], true) << r;

  // An unknown key and an unknown route.
  EXPECT_EQ(answer(route("getAuth/index", "00000000000000000000000000000000"))["success"], false);
  // For this route the sign of a refused key is that the games are absent.
  EXPECT_FALSE(answer(route("campaign/view", "nope")).contains("games"));
  EXPECT_EQ(answer(route("nothing/here"))["success"], false);
}

TEST_F(DevServerTest, ServesTheImagesOfTheSampleGames) {
  json set = answer(route("campaign/viewMoreapps"));
  rt::ImageLoader images(http);
  // One icon is taken from the data, to prove that the names it gives can be fetched; the two
  // backgrounds are asked for by fixed names.
  for (const std::string& name : {set["games"][0]["icon_url"].get<std::string>(),
                                  std::string("banner_bg_h.png"), std::string("banner_bg_v.png")}) {
    Outcome o = get(live.lumaroHost() + "images/uploads/" + name);
    ASSERT_TRUE(o.response) << name;
    // The span only borrows the body's bytes, so the outcome has to stay alive until the picture
    // is decoded.
    auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(o.response->body.data()),
                           o.response->body.size());
    auto picture = rt::ImageLoader::fromBytes(bytes);
    ASSERT_TRUE(picture) << name;
    EXPECT_GE(picture->width, 256);
  }
  // A path that climbs out of the uploads folder must end in 404.
  EXPECT_EQ(get(live.lumaroHost() + "images/uploads/../sample_images.art").error->status, 404);
}

TEST_F(DevServerTest, LogsRequestsWithTheirQueryAndFormUntilReset) {
  get(route("campaign/view") + "&installed_games=a%2Cb");
  bool done = false;
  // Either callback ends the wait, since this test looks at what the server logged and not at what
  // it answered.
  auto post = http.post(
      live.lumaroHost() + "index.php?r=sendData/click", {{"id_game", "101"}, {"device_id", "d e"}},
      {[&](const rt::HttpResponse&) { done = true; }, [&](const rt::HttpError&) { done = true; }});
  ASSERT_TRUE(ticker.until([&] { return done; }));
  json log = live.requests();
  // Exactly two entries: the control request that fetches the log must not appear in it.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0]["route"], "campaign/view");
  // The log holds decoded values: %2C comes back as a comma, and the space in the form's "d e"
  // survives the trip.
  EXPECT_EQ(log[0]["query"]["installed_games"], "a,b");
  EXPECT_EQ(log[1]["method"], "POST");
  EXPECT_EQ(log[1]["route"], "sendData/click");
  EXPECT_EQ(log[1]["form"]["device_id"], "d e");
  live.reset();
  EXPECT_TRUE(live.requests().empty());
}

// With a count of 2, the first and second requests to campaign/view fail and the third succeeds.
// The request to the other route in between succeeds and does not use up the count.
TEST_F(DevServerTest, AFaultLastsItsTimesOnItsRouteOnly) {
  live.fault("campaign/view", "500", 2);
  EXPECT_EQ(get(route("campaign/view")).error->status, 500);
  EXPECT_TRUE(get(route("campaign/viewMoreapps")).response);
  EXPECT_EQ(get(route("campaign/view")).error->status, 500);
  EXPECT_TRUE(get(route("campaign/view")).response);
  // The star puts the fault on getAuth/index without naming it, and the reset takes it away.
  live.fault("*", "404");
  EXPECT_EQ(get(route("getAuth/index")).error->status, 404);
  live.reset();
  EXPECT_TRUE(get(route("getAuth/index")).response);
}

// What each fault looks like to a client: a failure of some kind, or an answer of some shape.
TEST_F(DevServerTest, EveryFaultModeReachesTheClient) {
  // The route is the name the fault is set under, which for "getAuth" is shorter than the route
  // requested.
  struct Case {
    std::string mode;
    std::string route;
    std::function<void(const Outcome&)> check;
  };
  // Makes a check for one kind of error. The kind is captured by value because the check runs
  // later, and a failed ASSERT leaves only that check, so the remaining cases still run.
  auto fails = [](rt::HttpErrorKind kind) {
    return [kind](const Outcome& o) {
      ASSERT_TRUE(o.error);
      EXPECT_EQ(o.error->kind, kind);
    };
  };
  auto body = [](std::function<void(const std::string&)> f) {
    return [f](const Outcome& o) {
      ASSERT_TRUE(o.response);
      f(o.response->body);
    };
  };
  // Goes through rt::parseJson, the runtime's own reader, so these cases also show that the odd
  // answers are still valid JSON to it. The bad_utf8 and half_json cases expect the same reader to
  // refuse.
  auto parsed = [&](std::function<void(const json&)> f) {
    return body([f](const std::string& b) {
      auto j = rt::parseJson(b);
      ASSERT_TRUE(j);
      f(*j);
    });
  };
  const std::vector<Case> cases = {
      {"slow", "campaign/view",
       [](const Outcome& o) {
         // The five second delay breaks both the one second low speed limit and the three second
         // total, so either kind of error is accepted.
         ASSERT_TRUE(o.error);
         EXPECT_TRUE(o.error->kind == rt::HttpErrorKind::Timeout ||
                     o.error->kind == rt::HttpErrorKind::TooSlow);
       }},
      {"trickle", "campaign/view", fails(rt::HttpErrorKind::TooSlow)},
      {"500", "campaign/view", fails(rt::HttpErrorKind::HttpStatus)},
      {"404", "campaign/view", fails(rt::HttpErrorKind::HttpStatus)},
      {"truncated", "campaign/view", fails(rt::HttpErrorKind::Network)},
      {"empty", "campaign/view", body([](const std::string& b) { EXPECT_TRUE(b.empty()); })},
      {"half_json", "campaign/view",
       body([](const std::string& b) { EXPECT_FALSE(rt::parseJson(b)); })},
      {"bad_utf8", "campaign/view",
       body([](const std::string& b) { EXPECT_FALSE(rt::parseJson(b)); })},
      {"html", "campaign/view",
       body([](const std::string& b) { EXPECT_EQ(b.rfind("<!DOCTYPE", 0), 0u); })},
      {"huge", "campaign/view", fails(rt::HttpErrorKind::TooLarge)},  // above the 8 MB default
      {"success_false", "campaign/view",
       parsed([](const json& j) { EXPECT_EQ(j["success"], false); })},
      {"success_string", "getAuth", parsed([](const json& j) { EXPECT_EQ(j["success"], "true"); })},
      {"total_string", "campaign/view", parsed([](const json& j) { EXPECT_EQ(j["total"], "3"); })},
      {"games_object", "campaign/view",
       parsed([](const json& j) { EXPECT_TRUE(j["games"].is_object()); })},
      {"missing_games", "campaign/view",
       parsed([](const json& j) { EXPECT_FALSE(j.contains("games")); })},
      {"total_zero", "campaign/view", parsed([](const json& j) { EXPECT_EQ(j["total"], 0); })},
      {"total_negative", "campaign/view", parsed([](const json& j) { EXPECT_LT(j["total"], 0); })},
      {"total_above", "campaign/view", parsed([](const json& j) {
         // size() is unsigned, so it is cast to compare it with the int as signed numbers.
         EXPECT_GT(j["total"].get<int>(), static_cast<int>(j["games"].size()));
       })},
      {"layout1", "getAuth", parsed([](const json& j) { EXPECT_EQ(j["banner_version"], 1); })},
      {"layout2", "getAuth", parsed([](const json& j) { EXPECT_EQ(j["banner_version"], 2); })},
      {"align_left", "getAuth", parsed([](const json& j) { EXPECT_EQ(j["banner_align"], -1); })},
      {"align_right", "getAuth", parsed([](const json& j) { EXPECT_EQ(j["banner_align"], 1); })},
      {"layout_unknown", "getAuth",
       parsed([](const json& j) { EXPECT_EQ(j["banner_version"], 7); })},
      {"hostile", "campaign/view", parsed([](const json& j) {
         // The same mode spoils a different field on each route: the first game's market_url here,
         // the second game's id_game on viewMoreapps.
         EXPECT_EQ(j["games"][0]["market_url"], "javascript:alert(1)");
       })},
      {"hostile", "campaign/viewMoreapps",
       parsed([](const json& j) { EXPECT_EQ(j["games"][1]["id_game"], "7&master_id=1"); })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode + " on " + c.route);
    // Each fault is set for one request, which its own case uses up, so the next case on the same
    // route starts clean. Only "slow" needs a delay.
    live.fault(c.route, c.mode, 1, c.mode == "slow" ? 5000 : 0);
    // Turns the short fault name into the full route, as in "getAuth" to "getAuth/index"; the
    // others are the same in both places.
    c.check(get(route(c.route == "getAuth" ? "getAuth/index" : c.route)));
  }
}

TEST_F(DevServerTest, ImageFaultsGiveBadHugeAndLoopingPictures) {
  const std::string icon = live.lumaroHost() + "images/uploads/berry_pops.png";
  live.fault("images", "bad_icon", 1);
  Outcome bad = get(icon);
  ASSERT_TRUE(bad.response);
  // The download itself succeeds; it is the decoder that has to turn the bytes down.
  EXPECT_FALSE(rt::ImageLoader::fromBytes(
      std::span(reinterpret_cast<const std::uint8_t*>(bad.response->body.data()),
                bad.response->body.size())));
  live.fault("images", "huge_icon", 1);
  Outcome huge = get(icon);
  ASSERT_TRUE(huge.response);
  // A PNG file has the letters PNG in bytes 1 to 3, after one non-text byte. Only this mark is
  // checked, and the picture is not decoded.
  EXPECT_EQ(huge.response->body.substr(1, 3), "PNG");
  // Set without a count, because following redirects takes several requests and a fault for one
  // request would end the loop after the first. The client must give up by itself.
  live.fault("images", "looping_icon");
  Outcome loop = get(icon);
  ASSERT_TRUE(loop.error);
  EXPECT_EQ(loop.error->kind, rt::HttpErrorKind::TooManyRedirects);
}

}  // namespace
}  // namespace sf
