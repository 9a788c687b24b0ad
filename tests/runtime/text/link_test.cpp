// Pressing a link of a text field on the stage raises its text event.
#include <gtest/gtest.h>

#include "runtime/core/runtime.hpp"
#include "runtime/text/text_field.hpp"

namespace rt {
namespace {

class LinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    holder = std::make_shared<Sprite>();
    holder->x = 100;
    holder->y = 50;
    runtime.stage().addChild(holder);
    field = std::make_shared<TextField>();
    field->setBoxSize(500, 80);
    field->setMultiline(true);
    field->setWordWrap(true);
    StyleSheet sheet;
    sheet.parseCSS("a { font-weight: bold; color: #FF9715; }");
    field->setStyleSheet(sheet);
    field->setHtmlText(
        "We use cookies. <a href=\"event:hndShowPrivacy\">Learn More</a> or "
        "<a href=\"https://example.org/x\">site</a>");
    holder->addChild(field);
    // Events bubble from the field; listen where the game would, on a parent.
    holder->addEventListener(TextEvent::LINK, [this](Event& e) {
      links.push_back(static_cast<TextEvent&>(e).text);
      targets.push_back(e.target());
    });
    TextField::setUrlHandler([this](const std::string& url) { urls.push_back(url); });
  }
  void TearDown() override { TextField::setUrlHandler(nullptr); }

  // The stage point at the middle of a character.
  Point charCentre(int index) const {
    auto r = field->getCharBoundaries(index);
    EXPECT_TRUE(r.has_value());
    return field->localToGlobal({r->x + r->width / 2, r->y + r->height / 2});
  }

  void press(Point down, Point up) {
    runtime.queuePointerDown(down);
    runtime.queuePointerUp(up);
    runtime.advanceFrames(1);
  }

  Runtime runtime;
  std::shared_ptr<Sprite> holder;
  std::shared_ptr<TextField> field;
  std::vector<std::string> links;
  std::vector<EventDispatcher*> targets;
  std::vector<std::string> urls;
};

// "We use cookies. " is 16 characters; "Learn More" follows, then " or ", then "site".
constexpr int kLearn = 16, kMore = 22, kOr = 27, kSite = 30;

TEST_F(LinkTest, PressOnLinkRaisesItsEvent) {
  press(charCentre(kLearn), charCentre(kMore));
  ASSERT_EQ(links, std::vector<std::string>{"hndShowPrivacy"});
  EXPECT_EQ(targets[0], field.get());
  EXPECT_TRUE(urls.empty());
}

TEST_F(LinkTest, PressesOffTheLinkRaiseNothing) {
  press(charCentre(2), charCentre(2));         // plain text
  press(charCentre(kLearn), charCentre(kOr));  // leaves the link before release
  press(charCentre(kOr), charCentre(kLearn));  // arrives on it only for the release
  press(field->localToGlobal({450, 70}), field->localToGlobal({450, 70}));  // box, no text
  EXPECT_TRUE(links.empty());
  EXPECT_TRUE(urls.empty());
}

TEST_F(LinkTest, OtherLinksGoToTheUrlHandler) {
  press(charCentre(kSite), charCentre(kSite));
  EXPECT_TRUE(links.empty());
  EXPECT_EQ(urls, std::vector<std::string>{"https://example.org/x"});
}

TEST_F(LinkTest, ScaledAndMovedFieldsHitTheirLinks) {
  field->scaleX = 1.5;
  field->scaleY = 0.75;
  field->x = 20;
  press(charCentre(kMore), charCentre(kMore));
  EXPECT_EQ(links, std::vector<std::string>{"hndShowPrivacy"});
}

TEST_F(LinkTest, LinkKeepsWorkingAfterTheLinkWordsAreReformatted) {
  // The consent bar reformats the link words after setting its HTML.
  TextFormat f;
  f.size = 30;
  field->setTextFormat(f);
  f.bold = true;
  f.color = 0xFF9715;
  field->setTextFormat(f, kLearn, kLearn + 10);
  EXPECT_EQ(field->getTextFormat(kLearn, kLearn + 10).url, "event:hndShowPrivacy");
  press(charCentre(kLearn + 3), charCentre(kLearn + 3));
  EXPECT_EQ(links, std::vector<std::string>{"hndShowPrivacy"});
}

}  // namespace
}  // namespace rt
