/*
 * Pins down which addresses a UrlOpener accepts, what it logs on refusal and what reaches the
 * platform function. An address passes when its scheme is on the list given at construction and
 * its form and length are acceptable. With no platform function set, accepted addresses still
 * succeed and are listed by opened().
 */
#include "runtime/device/url_opener.hpp"

#include <gtest/gtest.h>

#include "runtime/core/log.hpp"

namespace rt {
namespace {

const std::vector<std::string> kSchemes = {"http",      "https",       "market",
                                           "itms-apps", "samsungapps", "amzn"};

TEST(UrlOpener, OnlyAllowedSchemesAreHandedOn) {
  log::setQuiet(true);
  UrlOpener opener(kSchemes);
  struct Case {
    std::string url;
    bool allowed;
  };
  // Some refused rows have an allowed scheme and fail on something else: nothing after the colon,
  // an empty host, a space or a line break. The last is 20 bytes over the limit, the length of its
  // prefix.
  const Case cases[] = {
      {"https://example.org/privacy", true},
      {"HTTP://example.org/", true},
      {"market://details?id=org.example.game", true},
      {"itms-apps://itunes.example/app/id1", true},
      {"samsungapps://ProductDetail/org.example", true},
      {"amzn://apps/android?p=org.example", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"intent://scan/#Intent;scheme=x;end", false},
      {"ftp://example.org/", false},
      {"//example.org/", false},
      {"example.org", false},
      {"", false},
      {"https://exa mple.org/", false},
      {"https://example.org/\nfile:///etc/passwd", false},
      {"1http://x", false},
      {"http:", false},
      {"https://", false},
      {"http:///etc/passwd", false},
      {"market:", false},
      {"https://example.org/" + std::string(UrlOpener::kMaxUrlBytes, 'a'), false},
  };
  log::startCapture();
  for (const auto& c : cases) EXPECT_EQ(opener.open(c.url), c.allowed) << c.url;
  const std::string logged = log::stopCapture();
  EXPECT_NE(logged.find("[url] refused to open file:///etc/passwd"), std::string::npos) << logged;
  std::vector<std::string> expected;
  for (const auto& c : cases)
    if (c.allowed) expected.push_back(c.url);
  EXPECT_EQ(opener.opened(), expected);
  log::setQuiet(false);
}

TEST(UrlOpener, SchemesThatRunScriptOrOpenLocalDataAreNeverOpened) {
  log::startCapture();
  log::setQuiet(true);
  // The forbidden schemes are dropped from the list itself, whatever their case, and the
  // constructor logs it, so the capture starts first.
  UrlOpener opener({"https", "JavaScript", "file", "data"});
  const std::string logged = log::stopCapture();
  EXPECT_NE(logged.find("[url] the scheme javascript is never opened"), std::string::npos)
      << logged;
  EXPECT_EQ(opener.allowedSchemes(), std::vector<std::string>{"https"});
  for (const char* url : {"javascript:alert(1)", "file:///etc/passwd", "data:text/html,<b>x</b>"})
    EXPECT_FALSE(opener.open(url)) << url;
  log::startCapture();
  EXPECT_FALSE(opener.open("https://example.org/" + std::string(1 << 20, 'a')));
  // The prefix has 20 bytes and 1 << 20 is 1048576, together 1048596. The log line gives the size.
  EXPECT_NE(log::stopCapture().find("refused to open an address of 1048596 bytes"),
            std::string::npos);
  log::setQuiet(false);
}

TEST(UrlOpener, ThePlatformOpensAndMayFail) {
  log::setQuiet(true);
  UrlOpener opener({"https"});
  std::vector<std::string> seen;
  bool succeed = true;
  // Captures by reference, so changing succeed below changes the next answer.
  opener.setPlatform([&](const std::string& url) {
    seen.push_back(url);
    return succeed;
  });
  EXPECT_TRUE(opener.open("https://a/"));
  succeed = false;
  log::startCapture();
  EXPECT_FALSE(opener.open("https://b/?key=SECRET"));
  const std::string logged = log::stopCapture();
  // The key is masked in the log only; the platform function received the full address.
  EXPECT_NE(logged.find("could not open https://b/?key=***"), std::string::npos) << logged;
  EXPECT_FALSE(opener.open("http://c/"));
  // The http address is missing because its scheme was refused before the platform was asked.
  EXPECT_EQ(seen, (std::vector<std::string>{"https://a/", "https://b/?key=SECRET"}));
  log::setQuiet(false);
}

TEST(UrlOpener, SchemeOf) {
  EXPECT_EQ(UrlOpener::schemeOf("Market://x"), "market");
  EXPECT_EQ(UrlOpener::schemeOf("a+b.c-d:x"), "a+b.c-d");
  // An empty scheme, a missing colon and a space before the colon all give no value, not an empty
  // string.
  EXPECT_FALSE(UrlOpener::schemeOf(":x").has_value());
  EXPECT_FALSE(UrlOpener::schemeOf("no scheme").has_value());
  EXPECT_FALSE(UrlOpener::schemeOf("ht tp://x").has_value());
}

}  // namespace
}  // namespace rt
