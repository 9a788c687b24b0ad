// The privacy notice and the consent bar against the development server on loopback.
#include "privacy/PrivacyPolicy.hpp"
#include "privacy/zone_answer.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include <nlohmann/json.hpp>

#include "runtime/core/log.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/device/atomic_file.hpp"
#include "runtime/device/device.hpp"
#include "support/temp_dir.hpp"
#include "tools/devserver/lumaro_service.hpp"

namespace sf {
namespace {

using namespace std::chrono_literals;

// Drives the privacy notice and its consent bar, reached through one singleton, against a
// development server started for each test. startDevice replays an app start on the same data
// folder, which is how caching and stored consent are checked. control sends requests that set
// faults or the zone, or fetch the server's list of requests. Answers arrive in real time, so the
// tests advance frames with short sleeps: runUntil waits for something that must happen, and
// settle gives time to something that must not.
std::filesystem::path assetsDir() {
  const char* src = std::getenv("SF_SOURCE_DIR");
  return std::filesystem::path(src ? src : ".") / "assets";
}

// Loaded once and shared by the tests of this process; it is never deleted. A load that reports
// anything aborts the run, since the notice is built with this art.
const rt::art::Library& art() {
  static rt::art::Library* library = [] {
    auto* l = new rt::art::Library;
    if (!l->load(assetsDir() / "art").empty()) std::abort();
    return l;
  }();
  return *library;
}

class PrivacyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::log::setQuiet(true);
    devserver::Options o;
    o.imagesDir = devserver::DevServer::defaultImagesDir();
    server = std::make_unique<devserver::DevServer>(o);
    ASSERT_TRUE(server->running());
    // The host depends on the running server's base url, so the server has to start before the
    // device is configured.
    host = server->baseUrl() + "privacy/";
    startDevice();
    root = std::make_shared<rt::Sprite>();
    rt.stage().addChild(root);
  }
  void TearDown() override {
    // Members are destroyed after TearDown, so the singleton goes while the device and the stage
    // it uses still exist.
    PrivacyPolicy::reset();
    rt::log::setQuiet(false);
  }

  // A new run on the same data folder (the files of the last one stay).
  void startDevice() {
    // The notice is reset before the device it was given as a plain pointer, and configured again
    // once the new device exists. A test that wants another server changes host before it calls
    // startDevice.
    PrivacyPolicy::reset();
    device.reset();
    rt::Config config;
    config.privacyHost = host;
    rt::DeviceArgs args;
    args.dataDir = data.path().string();
    device = std::make_unique<rt::DeviceServices>(rt, config, args);
    PrivacyPolicy::configure({&art(), device.get(), host});
  }

  // The request goes through the device's own client and completes while runUntil advances frames.
  // An error ends the wait as well and leaves the body empty.
  std::string control(const std::string& path) {
    std::string body;
    bool done = false;
    auto request =
        device->http().get(server->baseUrl() + path, {[&](const rt::HttpResponse& r) {
                                                        body = r.body;
                                                        done = true;
                                                      },
                                                      [&](const rt::HttpError&) { done = true; }});
    runUntil([&] { return done; });
    return body;
  }
  int requestsOf(const std::string& path) {
    int n = 0;
    for (const auto& r : nlohmann::json::parse(control("__requests")))
      if (r.value("path", "") == path) ++n;
    return n;
  }
  // With times at 0 the fault stays on, as the retry test needs for six requests; with 1 it is
  // used up by one.
  void fault(const std::string& mode, int times = 0) {
    control("__fault?route=privacy&mode=" + mode + "&times=" + std::to_string(times));
  }

  // The condition is tested before the first frame, so one that already holds costs no time. The
  // limit is real time and not frames, and running out of it returns false, which callers must
  // assert.
  bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      rt.advanceFrames(1);
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }
  // Frames that end after the server has surely answered what they sent.
  void settle() {
    // Forty frames with 2 ms of sleep each, so at least 80 ms of real time. The retry test counts
    // on the number 40.
    for (int i = 0; i < 40; ++i) {
      rt.advanceFrames(1);
      std::this_thread::sleep_for(2ms);
    }
  }

  bool barShown() { return PrivacyPolicy::INS().bottomBar().parent() != nullptr; }
  PrivacyPolicy& notice() { return PrivacyPolicy::INS(); }
  // Judged by the text: anything other than the request to connect counts as a loaded notice.
  bool noticeLoaded() { return notice().textField().text() != PrivacyPolicy::TXT_PLEASE_CONNECT; }

  // The order of these members matters. device is built on rt and is declared after it, so it is
  // destroyed first.
  rt::Runtime rt;
  rt::test::TempDir data{"sf-privacy"};
  std::unique_ptr<devserver::DevServer> server;
  std::string host;
  std::unique_ptr<rt::DeviceServices> device;
  std::shared_ptr<rt::Sprite> root;
};

TEST_F(PrivacyTest, TheNoticeIsDownloadedCleanedCachedAndShownAtOnceNextTime) {
  // Asking for the singleton is enough to start the download; no call to show it is needed.
  notice();
  ASSERT_TRUE(runUntil([&] { return noticeLoaded(); }));
  rt::TextField& field = notice().textField();
  EXPECT_EQ(field.text().find('\t'), std::string::npos);
  EXPECT_EQ(field.text().find("  "), std::string::npos);
  EXPECT_NE(field.text().find("Privacy notice"), std::string::npos);
  // The upper limit of the text lies above its starting place, so there is something to scroll.
  EXPECT_LT(notice().txtYm(), notice().txtYs());
  const std::string shown = field.text();

  // The next start shows the cached notice before any download completes.
  fault("slow");
  // No frame runs between this start and the check, so the text can come only from the cache.
  startDevice();
  EXPECT_TRUE(noticeLoaded());
  EXPECT_EQ(notice().textField().text(), shown);
}

TEST_F(PrivacyTest, WithoutTheNoticeItAsksToConnectAndTriesFiveTimesMore) {
  fault("500");
  notice();
  settle();
  rt::TextField& field = notice().textField();
  EXPECT_EQ(field.text(), PrivacyPolicy::TXT_PLEASE_CONNECT);
  EXPECT_EQ(field.getTextFormat().size.value_or(0), 35);
  EXPECT_DOUBLE_EQ(notice().getChildByName("btnScroll")->y, 295);
  // Seven rounds for five retries: the last two show that the count stops at 5.
  for (int retry = 1; retry <= 7; ++retry) {
    // The constant is used as a number of frames. settle adds 40, so they are taken off here and
    // each round lasts exactly one retry interval.
    rt.advanceFrames(PrivacyPolicy::CALL_TRY_EVERY_SEC - 40);
    settle();
    EXPECT_EQ(notice().retriesMade(), std::min(retry, 5));
  }
  EXPECT_EQ(requestsOf("/privacy/privacy.mobile.html"), 1 + 5);
}

TEST_F(PrivacyTest, AShortOrFailedRefreshKeepsTheNoticeShownAndCached) {
  notice();
  ASSERT_TRUE(runUntil([&] { return noticeLoaded(); }));
  const std::string shown = notice().textField().text();
  for (const char* mode : {"html", "500"}) {
    fault(mode, 1);
    startDevice();
    settle();
    EXPECT_EQ(notice().textField().text(), shown) << mode;
  }
  startDevice();
  EXPECT_EQ(notice().textField().text(), shown);
}

TEST_F(PrivacyTest, ANoticeTooLongForTheRecordIsStillCached) {
  // About 90 KB: the field's HTML is over the record's 65535 bytes. Served from the data
  // folder of a second server, under a folder no route takes.
  std::string page = "<html><body>";
  for (int i = 0; i < 1500; ++i)
    page += "<p>Paragraph " + std::to_string(i) + " of a long notice.</p>";
  page += "</body></html>";
  rt::test::TempDir site{"sf-site"};
  std::filesystem::create_directories(site.path() / "long");
  std::ofstream(site.path() / "long" / "privacy.mobile.html") << page;
  devserver::Options o;
  o.dataDir = site.path();
  devserver::DevServer files(o);
  ASSERT_TRUE(files.running());
  host = files.baseUrl() + "long/";
  startDevice();
  notice();
  // Paragraph 1499 is the last one, so finding it shows that the text came through uncut.
  ASSERT_TRUE(runUntil(
      [&] { return notice().textField().text().find("Paragraph 1499") != std::string::npos; }));
  EXPECT_GT(notice().textField().htmlText().size(), 65535u);
  host = "http://127.0.0.1:1/";  // offline: from the cache
  startDevice();
  EXPECT_NE(notice().textField().text().find("Paragraph 1499"), std::string::npos);
}

TEST_F(PrivacyTest, DraggingKeepsTheTextAndTheThumbInsideTheirLimits) {
  notice();
  ASSERT_TRUE(runUntil([&] { return noticeLoaded(); }));
  notice().show(*root);
  auto& input = rt.input();
  auto thumb = notice().getChildByName("btnScroll");
  const double ys = notice().txtYs(), ym = notice().txtYm();
  input.pointerDown({640, 400});
  // Moves far beyond both ends. After each, the text must lie between ym and ys and the thumb
  // between -260 and 295. The two run against each other: the final move up leaves the text at ym,
  // its highest place, and the thumb at 295, its lowest.
  for (double y : {300.0, -4000.0, 9000.0, -9000.0}) {
    input.pointerMove({640, y});
    rt.advanceFrames(2);
    const double at = notice().textField().y;
    EXPECT_GE(at, ym);
    EXPECT_LE(at, ys);
    EXPECT_GE(thumb->y, -260);
    EXPECT_LE(thumb->y, 295);
  }
  EXPECT_DOUBLE_EQ(notice().textField().y, ym);
  EXPECT_DOUBLE_EQ(thumb->y, 295);
  input.pointerUp({640, 0});
  rt.advanceFrames(1);
  // A move down would pull the text away from ym if the drag were still going on.
  input.pointerMove({640, 700});
  rt.advanceFrames(2);
  EXPECT_DOUBLE_EQ(notice().textField().y, ym);  // released: no more dragging

  auto close = notice().getChildByName("btnClose");
  // The button's origin in stage coordinates. Pressing and releasing at the same point makes a
  // click.
  auto at = close->localToGlobal({0, 0});
  input.pointerDown(at);
  input.pointerUp(at);
  rt.advanceFrames(1);
  EXPECT_EQ(notice().parent(), nullptr);
}

TEST_F(PrivacyTest, TheBarComesOnlyInTheZoneWithoutConsentAndBeforePlay) {
  notice().EUzone(*root, 50);
  ASSERT_TRUE(runUntil([&] { return barShown(); }));
  // This reference is used again further down: until the next startDevice the same bar is hidden
  // and shown, not made anew.
  auto& bar = notice().bottomBar();
  // The second argument of EUzone is the bar's height: 50 puts its top at 718 on a stage 768 high,
  // and its text has to fit into those 50.
  EXPECT_DOUBLE_EQ(bar.y, 768 - 50);
  EXPECT_LE(notice().bottomBar().getChildByName("txt")->y + 1, 50);
  notice().hideBar();
  EXPECT_FALSE(barShown());

  // An answer that arrives after play was pressed shows nothing.
  notice().EUzone(*root, 50);
  // No frame runs after the request, so its answer cannot have been handled when the bar is
  // hidden.
  notice().hideBar();
  settle();
  EXPECT_FALSE(barShown());

  // Outside the zone: nothing.
  control("__privacy?zone=other");
  notice().EUzone(*root, 50);
  settle();
  EXPECT_FALSE(barShown());
  control("__privacy?zone=eu");

  // Okay stores consent: never again, across runs.
  notice().EUzone(*root, 50);
  ASSERT_TRUE(runUntil([&] { return barShown(); }));
  auto ok = bar.getChildByName("btnOk");
  auto p = ok->localToGlobal({0, 0});
  rt.input().pointerDown(p);
  rt.input().pointerUp(p);
  rt.advanceFrames(1);
  EXPECT_FALSE(barShown());
  // Saving may still be going on in the background, so the writes are completed before the file is
  // read.
  rt::fileio::finishWrites();
  std::ifstream agree(data.path() / "app" / "privacyPolicyVelmora" / "agree.ptx", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(agree)), std::istreambuf_iterator<char>());
  // The length is given because the first byte is zero and would end a plain C string. The literal
  // is split so that the digit 1 is not read as part of the hex escape before it.
  EXPECT_EQ(bytes, std::string("\x00\x01"
                               "1",
                               3));
  startDevice();
  notice().EUzone(*root, 50);
  settle();
  EXPECT_FALSE(barShown());
  // One request for each of the five EUzone calls in this test, the last of them made after
  // consent was stored.
  EXPECT_EQ(requestsOf("/privacy/cookie.privacy.php"), 5);  // asked every time, consent or not
}

TEST_F(PrivacyTest, TheBarsTextsComeFromTheAnswerOrTheDefaults) {
  notice();
  // The notice is fetched first. Its download uses the same route and could otherwise use up the
  // fault meant for the zone answer.
  ASSERT_TRUE(runUntil([&] { return noticeLoaded(); }));
  fault("zone_no_message", 1);
  notice().EUzone(*root, 150);
  ASSERT_TRUE(runUntil([&] { return barShown(); }));
  auto& bar = notice().bottomBar();
  EXPECT_EQ(bar.message().substr(0, 30), "By continuing to browse our we");
  auto field = std::dynamic_pointer_cast<rt::TextField>(bar.getChildByName("txt"));
  EXPECT_LE(field->numLines(), 3);
  EXPECT_NE(field->text().find("Learn More"), std::string::npos);
  EXPECT_NE(field->htmlText().find("event:hndShowPrivacy"), std::string::npos);

  // Markup from the server is text, a long sentence is cut, and the link to another host is
  // never requested.
  notice().hideBar();
  fault("zone_hostile", 1);
  notice().EUzone(*root, 150);
  // Waits for the new words and not for the bar, whose message still holds the earlier text until
  // the answer arrives.
  ASSERT_TRUE(runUntil([&] { return bar.message().find("Tom") != std::string::npos; }));
  EXPECT_LE(bar.message().size(), privacy::kMaxMessageChars);
  // The quotes and the ampersand appear as plain characters in the shown text.
  EXPECT_NE(field->text().find("\"Tom & Jerry\""), std::string::npos);
  EXPECT_EQ(field->htmlText().find("<a href=\"http://elsewhere"), std::string::npos);
  // Sent straight to the field in place of a tap on the words Learn More, so the test does not
  // depend on where the line breaks fall.
  rt::TextEvent link(rt::TextEvent::LINK, "hndShowPrivacy");
  field->dispatchEvent(link);
  settle();
  EXPECT_EQ(notice().parent(), &rt.stage());
  EXPECT_EQ(requestsOf("/track"), 0);
}

TEST_F(PrivacyTest, LearnMoreOpensTheNoticeAndAsksTheLinkOnThePrivacyHost) {
  notice().EUzone(*root, 150);
  ASSERT_TRUE(runUntil([&] { return barShown(); }));
  rt::TextEvent link(rt::TextEvent::LINK, "hndShowPrivacy");
  notice().bottomBar().getChildByName("txt")->dispatchEvent(link);
  settle();
  EXPECT_EQ(notice().parent(), &rt.stage());
  int fromBar = 0;
  for (const auto& r : nlohmann::json::parse(control("__requests")))
    if (r.value("target", "").find("from=bar") != std::string::npos) ++fromBar;
  EXPECT_EQ(fromBar, 1);
}

TEST_F(PrivacyTest, ALateAnswerPutsTheBarBelowADialogShownMeanwhile) {
  // Sent through control because fault has no parameter for the delay. The 300 ms leave time to
  // add the dialog before the answer.
  control("__fault?route=privacy&mode=slow&times=1&ms=300");
  notice().EUzone(*root, 50);
  auto dialog = std::make_shared<rt::Sprite>();
  rt.stage().addChild(dialog);
  ASSERT_TRUE(runUntil([&] { return barShown(); }));
  auto& stage = rt.stage();
  // The bar joins the stage last but must not land on top. The order has to be root, bar, dialog,
  // so it cannot simply be appended.
  EXPECT_LT(stage.getChildIndex(&notice().bottomBar()), stage.getChildIndex(dialog.get()));
  EXPECT_GT(stage.getChildIndex(&notice().bottomBar()), stage.getChildIndex(root.get()));
}

}  // namespace
}  // namespace sf
