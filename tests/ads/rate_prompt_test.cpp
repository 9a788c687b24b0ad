// The rating prompt over a rating dialog that records what it is asked.
#include "ads/rate_prompt.hpp"

#include <gtest/gtest.h>

#include <map>

#include "runtime/core/runtime.hpp"
#include "runtime/text/text_field.hpp"
#include "support/driver.hpp"

namespace sf::test {
namespace {

// Setters keep the last value they were given and the counters add up calls, while the queries
// answer from fields the test sets. showPrompt returns at once and sends no report by itself.
class FakeRatingDialog : public RatingDialog {
 public:
  bool supported = true;
  bool conditions = false;
  // Starts as a value no test passes, so an empty id found later proves that create ran.
  std::string storeId = "?";
  RatingTexts createdWith, shownWith;
  RatingRules rules;
  int launches = 0, events = 0, shown = 0;
  // Each flag starts opposite to the value a test looks for after a call; autoPrompt is true so
  // that finding it false shows setAutoPrompt(false) was made.
  bool autoPrompt = true, amazon = false, inlineView = false;
  std::function<void(const std::string&)> report;

  bool isSupported() const override { return supported; }
  void create(const std::string& id, const RatingTexts& t, RatingRules r) override {
    storeId = id;
    createdWith = t;
    rules = r;
  }
  void setAutoPrompt(bool on) override { autoPrompt = on; }
  void countLaunch() override { ++launches; }
  void useAmazonStore() override { amazon = true; }
  void setInlineStoreView(bool on) override { inlineView = on; }
  void countEvent() override { ++events; }
  void showPrompt(const RatingTexts& t) override {
    shownWith = t;
    ++shown;
  }
  void openRatingPage() override {}
  bool didRateCurrentVersion() const override { return false; }
  bool areConditionsMet() const override { return conditions; }
  void resetConditions() override {}
  void setReports(std::function<void(const std::string&)> r) override { report = std::move(r); }
};

// The test keeps its own shared pointer to the dialog it hands to the prompt, so it can read the
// recorded calls afterwards.
class RatePromptTest : public ::testing::Test {
 protected:
  rt::Runtime rt;
  std::shared_ptr<FakeRatingDialog> native = std::make_shared<FakeRatingDialog>();
  // The transparent comparator lets find take the string_view key directly, without building a
  // std::string.
  std::map<std::string, std::string, std::less<>> table = {
      {"IDS_TR_RATE_US", "Bewerte uns"},
      {"IDS_TR_RATE_AND_COMMENT", "Gefällt dir das Spiel?"},
      {"IDS_TR_RATE_NOW", "Jetzt bewerten"},
      {"IDS_TR_NOT_NOW", "Nicht jetzt"},
      {"IDS_TR_DO_NOT_ASK_AGAIN", "Nicht mehr fragen"}};
  // Captures the fixture and looks in table on every call, so a test can change or erase entries
  // after the prompt is built. A missing key gives nullopt, while an empty entry gives an empty
  // string; the prompt has to handle both.
  RatingTextSource texts = [this](std::string_view key) -> std::optional<std::string> {
    auto it = table.find(key);
    if (it == table.end()) return std::nullopt;
    return it->second;
  };
};

TEST_F(RatePromptTest, ConstructionConfiguresTheDialogAndCountsALaunch) {
  RatePrompt prompt(native, texts);
  EXPECT_EQ(RatePrompt::ins, &prompt);
  EXPECT_EQ(native->storeId, "");
  EXPECT_EQ(native->createdWith.title, "RATE US");  // the defaults, not the table's
  EXPECT_EQ(native->rules.launchesBeforeRating, 2);
  EXPECT_EQ(native->rules.eventsBeforeRating, 1);
  EXPECT_EQ(native->rules.daysBeforeRating, 0);
  EXPECT_EQ(native->rules.daysBeforeAskingAgain, 1);
  EXPECT_FALSE(native->autoPrompt);
  EXPECT_EQ(native->launches, 1);
  EXPECT_FALSE(native->amazon);
  EXPECT_EQ(prompt.Title, "Bewerte uns");
  // Every return to the foreground counts one launch.
  rt.queueLifecycle(rt::Event::DEACTIVATE);
  rt.queueLifecycle(rt::Event::ACTIVATE);
  // Lifecycle events are only queued; advancing a frame delivers them, which takes launches from 1
  // to 2.
  rt.advanceFrames(1);
  EXPECT_EQ(native->launches, 2);
}

TEST_F(RatePromptTest, EmptyOrMissingTextsFallBackToTheDefaults) {
  table["IDS_TR_RATE_US"] = "";
  table.erase("IDS_TR_NOT_NOW");
  RatePrompt prompt(native, texts);
  prompt.showRatingDialog();
  EXPECT_EQ(native->shownWith.title, "RATE US");
  EXPECT_EQ(native->shownWith.later, "Not Now");
  // The fallback works text by text: two entries are unusable here, yet this one still comes from
  // the table.
  EXPECT_EQ(native->shownWith.rateNow, "Jetzt bewerten");
  // A null text source is allowed too and gives the default texts.
  RatePrompt noTable(std::make_shared<FakeRatingDialog>(), nullptr);
  EXPECT_EQ(noTable.Message, "Rate and/or Comment this game if you like it!");
}

TEST_F(RatePromptTest, TextsAreReadWhenTheDialogIsShown) {
  RatePrompt prompt(native, texts);
  table["IDS_TR_RATE_US"] = "Note-nous";  // the player picked another language
  prompt.showRatingDialog();
  EXPECT_EQ(native->shownWith.title, "Note-nous");
  // Showing the dialog also refreshes the prompt's own fields, which held the older text since
  // construction.
  EXPECT_EQ(prompt.Title, "Note-nous");
}

TEST_F(RatePromptTest, AnAmazonBuildRatesThroughTheAmazonStore) {
  RatePromptSettings s;
  s.market = "amazon";
  RatePrompt prompt(native, texts, s);
  EXPECT_TRUE(native->amazon);
}

TEST_F(RatePromptTest, WithoutTheDialogQueriesAnswerFalseAndNothingIsCalled) {
  native->supported = false;
  // Set to true so that the false answer below can only come from the prompt noticing the
  // unsupported dialog.
  native->conditions = true;
  RatePrompt prompt(native, texts);
  // Compares addresses only: ins need not be null, it just must not point at this prompt.
  EXPECT_NE(RatePrompt::ins, &prompt);
  EXPECT_FALSE(prompt.areRatingConditionsMet());
  prompt.showRatingDialog();
  prompt.incrementEventCounter();
  // None of the counters can go below zero, so a zero sum means each is zero.
  EXPECT_EQ(native->shown + native->events + native->launches, 0);
  EXPECT_TRUE(prompt.Title.empty());
}

TEST_F(RatePromptTest, TheDiagnosticPanelRunsItsCommands) {
  RatePrompt prompt(native, texts);
  prompt.createUI();
  prompt.createUI();  // another status line, the same three buttons
  int fields = 0;
  std::vector<PanelButton*> buttons;
  for (auto& c : prompt.ui()->children()) {
    // The comparison adds 0 or 1, so fields ends as the number of text fields.
    fields += dynamic_cast<rt::TextField*>(c.get()) != nullptr;
    if (auto* b = dynamic_cast<PanelButton*>(c.get())) buttons.push_back(b);
  }
  EXPECT_EQ(fields, 2);
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_DOUBLE_EQ(buttons[0]->x, 14);
  EXPECT_DOUBLE_EQ(buttons[0]->y, 214);
  // A margin of 14 on both sides of the 1280 wide stage leaves 1252, give or take 2.5.
  EXPECT_NEAR(buttons[0]->width(), 1280 - 28, 2.5);
  EXPECT_GT(buttons[1]->y, buttons[0]->y + buttons[0]->buttonHeight());
  // The taps go through the runtime, so the panel has to be on its stage first. It is taken off
  // again at the end because the prompt is a local, while the runtime lives on in the fixture.
  rt.stage().addChild(prompt.ui());
  rt::test::Driver drive(rt);
  drive.tap(*buttons[1]);  // "Custom Event"
  drive.frames(1);
  EXPECT_EQ(native->events, 1);
  drive.tap(*buttons[0]);  // "Show Rate Box"
  drive.frames(1);
  EXPECT_EQ(native->shown, 1);
  rt.stage().removeChild(prompt.ui().get());
}

}  // namespace
}  // namespace sf::test
