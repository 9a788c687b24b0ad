/*
 * Checks how a JSON configuration becomes a Config, from the project's own file through bad values
 * to unreadable files. Parsing is split in two: fromJson takes a parsed root and adds a message to
 * problems for what it rejects, while load works from a path, logs its trouble and falls back to
 * defaults. Log settings and the secrets registry are shared by the whole process, so tests that
 * touch them put them back.
 */
#include "runtime/device/config.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "runtime/core/log.hpp"
#include "runtime/device/secrets.hpp"
#include "support/hostile_files.hpp"
#include "temp_dir.hpp"

namespace rt {
namespace {

// The length is compared as well as the alphabet, so an empty string fails for a nonzero n.
// Uppercase digits fail too.
bool lowerHex(const std::string& s, std::size_t n) {
  return s.size() == n && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST(Config, TheProjectFileIsCompleteAndPointsAtTheDevServer) {
  const std::string text = test::readAll(SF_PROJECT_CONFIG);
  ASSERT_FALSE(text.empty());
  auto root = parseJson(text);
  ASSERT_TRUE(root.has_value());
  std::vector<std::string> problems;
  Config c = Config::fromJson(*root, problems);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty vector.
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_TRUE(lowerHex(c.gameKey, 32));
  EXPECT_TRUE(lowerHex(c.interstitialNetworkAppId, 24));
  EXPECT_TRUE(lowerHex(c.interstitialNetworkSignature, 40));
  for (const auto* unit : {&c.bannerAdUnit, &c.interstitialAdUnit}) {
    EXPECT_EQ(unit->rfind("sf-ads-pub-", 0), 0u) << *unit;
    // The prefix is 11 characters, then 16 digits, one separator and 10 digits, 38 in all.
    EXPECT_EQ(unit->size(), std::string("sf-ads-pub-").size() + 16 + 1 + 10) << *unit;
  }
  for (const auto* host : {&c.lumaroRequestHost, &c.lumaroImageHost, &c.privacyHost})
    EXPECT_EQ(host->rfind("http://127.0.0.1:8765/", 0), 0u) << *host;
  EXPECT_EQ(c.market, "playstore");
  EXPECT_TRUE(c.motionInput);
  EXPECT_EQ(c.language, "");
  EXPECT_EQ(c.openUrlSchemes, (std::vector<std::string>{"http", "https", "market", "itms-apps",
                                                        "samsungapps", "amzn"}));
  for (const char* s : {"adClient", "interstitialNetwork", "ratingDialog", "deviceId"})
    EXPECT_TRUE(c.standIn(s)) << s;
  EXPECT_FALSE(c.standIn("nothing"));
}

TEST(Config, BadValuesKeepTheDefaultAndAreReportedWithoutTheValue) {
  auto root = parseJson(R"({
    "lumaro": {"gameKey": "C551666B87A7A1925CFA7251568B0AD7", "requestHost": "https://svc.example/api"},
    "privacy": {"host": "ftp://nope/"},
    "ads": {"bannerUnit": "sf-ads-pub-1234567890123456/1234567890",
            "interstitialUnit": "sf-ads-pub-9999999999999999/1234567890"},
    "interstitialNetwork": {"appId": "1a865a9b28e15135ab498c4", "signature": 12},
    "market": "elsewhere",
    "motionInput": "yes",
    "standIns": {"adClient": false, "ratingDialog": 1},
    "device": {"screenHeightPx": -5, "screenDiagonalInches": 5.5},
    "openUrlSchemes": ["https", "javascript", "FILE", "data", "market"],
    "gamekey": "typo"
  })");
  ASSERT_TRUE(root.has_value());
  std::vector<std::string> problems;
  Config c = Config::fromJson(*root, problems);
  EXPECT_EQ(c.gameKey, "");
  // The host was given without a final slash and gets one, so paths can be appended directly.
  EXPECT_EQ(c.lumaroRequestHost, "https://svc.example/api/");
  EXPECT_EQ(c.privacyHost, "http://127.0.0.1:8765/privacy/");
  EXPECT_EQ(c.interstitialNetworkAppId, "");
  EXPECT_EQ(c.interstitialNetworkSignature, "");
  EXPECT_EQ(c.market, "playstore");
  EXPECT_TRUE(c.motionInput);
  EXPECT_FALSE(c.standIn("adClient"));
  // The number 1 is not taken as true; only a JSON boolean counts.
  EXPECT_FALSE(c.standIn("ratingDialog"));
  // A bad height does not discard its section: the diagonal next to it is still read.
  EXPECT_EQ(c.screenHeightPx, 768);
  EXPECT_EQ(c.screenDiagonalInches, 5.5);
  // Refused schemes are dropped one by one, and the accepted ones keep their order.
  EXPECT_EQ(c.openUrlSchemes, (std::vector<std::string>{"https", "market"}));
  // Joining the messages lets each expected fragment be searched for without fixing the order or
  // the full wording.
  std::string all;
  for (const auto& p : problems) all += p + "\n";
  for (const char* expected :
       {"lumaro.gameKey is not 32 lowercase hex digits", "privacy.host is not",
        "different publisher numbers", "interstitialNetwork.appId is not",
        "interstitialNetwork.signature has the wrong type", "market is not",
        "motionInput has the wrong type", "standIns.ratingDialog has the wrong type",
        "device.screenHeightPx is out of range", "unknown setting gamekey",
        "openUrlSchemes: javascript refused", "openUrlSchemes: FILE refused",
        "openUrlSchemes: data refused"})
    EXPECT_NE(all.find(expected), std::string::npos) << expected << "\n" << all;
  // A rejected value may be a key, so messages name the setting and not its content. The same
  // holds for the value of an unknown setting. Refused URL schemes are the exception and are
  // named.
  EXPECT_EQ(all.find("C551666B"), std::string::npos);
  EXPECT_EQ(all.find("typo"), std::string::npos);
}

TEST(Config, ASectionThatIsNotAnObjectIsReportedOnce) {
  auto root = parseJson(R"({"lumaro": 5, "ads": [], "device": "tablet", "privacy": null})");
  ASSERT_TRUE(root.has_value());
  std::vector<std::string> problems;
  Config c = Config::fromJson(*root, problems);
  EXPECT_EQ(c.lumaroRequestHost, Config{}.lumaroRequestHost);
  EXPECT_EQ(c.screenHeightPx, 768);
  // The messages follow the order in which the sections are read, not their order in the JSON, and
  // a bad section gives one message rather than one per setting.
  EXPECT_EQ(problems, (std::vector<std::string>{"lumaro has the wrong type (not an object)",
                                                "privacy has the wrong type (not an object)",
                                                "ads has the wrong type (not an object)",
                                                "device has the wrong type (not an object)"}));
}

TEST(Config, HostileFilesGiveTheBuiltInDefaultsAtOnce) {
  log::setQuiet(true);
  for (const auto& c : test::hostileFiles(1u << 20)) {
    test::TempDir dir;
    c.make(dir / "sugarfrost.json");
    // Capture starts after the file is made, so the log holds only what load says.
    log::startCapture();
    Config loaded = Config::load(dir / "sugarfrost.json");
    const std::string logged = log::stopCapture();
    EXPECT_NE(logged.find("using built-in defaults"), std::string::npos) << c.name << logged;
    EXPECT_EQ(loaded.lumaroRequestHost, Config{}.lumaroRequestHost) << c.name;
    // An empty source marks a Config that came from the defaults and not from a file.
    EXPECT_TRUE(loaded.source.empty()) << c.name;
  }
  log::setQuiet(false);
}

TEST(Config, LoadingRegistersSecretsAndSurvivesAMissingFile) {
  log::setQuiet(true);
  // Starts from an empty registry, so the masking below depends only on what load registers.
  secrets::clear();
  test::TempDir dir;
  log::startCapture();
  Config missing = Config::load(dir / "none.json");
  EXPECT_NE(log::stopCapture().find("[config] "), std::string::npos);
  EXPECT_EQ(missing.lumaroRequestHost, "http://127.0.0.1:8765/lumaro/");
  EXPECT_TRUE(missing.source.empty());

  // The temporary stream closes at the end of this statement, so the text is on disk before load
  // reads it.
  std::ofstream(dir / "broken.json") << "{ not json";
  log::startCapture();
  Config broken = Config::load(dir / "broken.json");
  EXPECT_NE(log::stopCapture().find("not valid JSON"), std::string::npos);

  Config c = Config::load(SF_PROJECT_CONFIG);
  EXPECT_EQ(c.source, SF_PROJECT_CONFIG);
  // Only load was called in this test, so the masking shows that it registers the key itself. Text
  // around a secret stays as it is.
  EXPECT_EQ(secrets::mask("k=" + c.gameKey), "k=***");
  EXPECT_EQ(secrets::mask(c.interstitialNetworkSignature + " " + c.bannerAdUnit), "*** ***");
  secrets::clear();
  log::setQuiet(false);
}

}  // namespace
}  // namespace rt
