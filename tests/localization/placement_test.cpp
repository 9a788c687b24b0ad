// Placing texts into text fields: sizes, lines, case, centring, and the redraw lists.
#include <gtest/gtest.h>

#include "loc_fixture.hpp"
#include "runtime/core/container.hpp"
#include "runtime/core/log.hpp"
#include "runtime/text/measure.hpp"

namespace sf {
namespace {

using L = LocalizationGAMETITLE;
using test::artField;

// The tests here build text fields of a known box and size, let the localization table place text
// in them, and read back the text, size, position and list counts. Text goes in by two routes:
// locText takes a key and is translated again when the language changes, while writeInArea takes
// the words themselves and is only refitted. A test changes the language through the device's
// picker, and the table then works through its lists of remembered fields. The table holds no
// ownership of these fields, so a test ends a field's life by dropping its pointer.
double sizeOf(const rt::TextField& f) { return f.getTextFormat().size.value_or(-1); }

// Gives the style for measuring a text outside a field. Bold has to be set because fitted texts
// are bold, and a plain measure would not match the field's width.
rt::text::TextStyle boldAt(double size) {
  rt::text::TextStyle s;
  s.size = size;
  s.bold = true;
  return s;
}

class Placement : public testing::Test {
 protected:
  void SetUp() override { rt::log::setQuiet(true); }
  void TearDown() override { rt::log::setQuiet(false); }
  // Declared before the table, so it is built first and destroyed last; the table is made from its
  // services.
  test::Device device;
  std::unique_ptr<L> table = std::make_unique<L>(device.services());  // device "en": row 2
  // Chooses by row in the picker, so remembered fields are redrawn as part of the call.
  void pick(std::size_t row) { test::pick(*table, *device.picker, row); }
};

// The box is roomy, so no shrinking happens and the start size shows: art size 20 gives 21 by
// locText and 20 by writeInArea.
TEST_F(Placement, TextThatFitsAtOnceIsOnePointAboveTheArtByLocTextAndAtItByWriteInArea) {
  auto a = artField(600, 80, 20);
  table->locText(*a, L::IDS_TR_PLAY, 1);
  EXPECT_EQ(a->text(), "Play");
  EXPECT_EQ(sizeOf(*a), 21);
  auto b = artField(600, 80, 20);
  table->writeInArea(*b, "Play");
  EXPECT_EQ(sizeOf(*b), 20);
}

struct AdditiveCase {
  std::size_t row;
  int additive;
};

class Additive : public Placement, public testing::WithParamInterface<AdditiveCase> {};

// The start size is 30 + 1, and the additive comes on top: Swedish ends at 31 - 2 = 29, French at
// 30. The box must stay large enough that nothing shrinks, or the difference would no longer be
// the additive alone.
TEST_P(Additive, EndsSmallerByTheLanguagesAdditive) {
  pick(GetParam().row);
  EXPECT_EQ(table->sizeAdditive(), GetParam().additive);
  auto f = artField(900, 120, 30);
  table->locText(*f, L::IDS_TR_PLAY, 1);
  EXPECT_EQ(sizeOf(*f), 31 + GetParam().additive) << table->langNow()->iconLabel;
}

// Swedish, French, Polish, and three that keep the size.
INSTANTIATE_TEST_SUITE_P(Languages, Additive,
                         testing::Values(AdditiveCase{15, -2}, AdditiveCase{3, -1},
                                         AdditiveCase{14, -1}, AdditiveCase{10, 0},
                                         AdditiveCase{18, 0}, AdditiveCase{4, 0}));

TEST_F(Placement, EveryFittedTextIsBold) {
  auto a = artField(600, 80, 20);
  rt::TextFormat plain;
  plain.bold = false;
  // Bold is switched off before placing, so the bold found afterwards can only come from the
  // placement.
  a->setTextFormat(plain);
  table->locText(*a, L::IDS_TR_PLAY, 1);
  EXPECT_EQ(a->getTextFormat().bold, true);
  auto b = artField(600, 80, 20);
  table->writeInArea(*b, "words");
  EXPECT_EQ(b->getTextFormat().bold, true);
}

// The first key stays bound to the field: the second call changes neither the text nor the case,
// and adds no second entry.
TEST_F(Placement, SecondLocTextKeepsTheFirstKeyInTheCurrentLanguage) {
  auto f = artField(600, 80, 20);
  table->locText(*f, L::IDS_TR_PLAY, 1);
  table->locText(*f, L::IDS_TR_MORE_GAMES, 1, true, L::CASE_UP);
  EXPECT_EQ(f->text(), "Play");
  // The redraw shows which key was remembered, since it fetches the text anew.
  pick(10);
  EXPECT_EQ(f->text(), "Spielen");
  EXPECT_EQ(table->placedCount(), 1u);
}

TEST_F(Placement, CaseOptionApplies) {
  auto f = artField(600, 80, 20);
  table->locText(*f, L::IDS_TR_EXIT_THE_GAME, 2, true, L::CASE_UP);
  EXPECT_EQ(f->text(), "EXIT THE GAME?");
  auto g = artField(600, 80, 20);
  // Here the case option is the fourth argument, where locText has its remember flag.
  table->lcTxt(*g, L::IDS_TR_PLAY_AGAIN, 1, L::CASE_UP_FIRST_ALL);
  EXPECT_EQ(g->text(), "Play Again");
}

TEST_F(Placement, KeyWithoutTextShowsFramedKey) {
  auto f = artField(900, 80, 20);
  table->locText(*f, "IDS_TR_NOPE", 1);
  EXPECT_EQ(f->text(), "!!!IDS_TR_NOPE!!!");
}

// Three lines are allowed, but a single word has no space to break at, so only a smaller size can
// make it fit.
TEST_F(Placement, WordTooWideShrinksUntilItFitsOnOneLine) {
  auto f = artField(150, 200, 40);
  table->writeInArea(*f, "Supercalifragilistic", 3);
  EXPECT_EQ(f->numLines(), 1);
  EXPECT_EQ(f->text(), "Supercalifragilistic");
  double size = sizeOf(*f);
  EXPECT_LT(size, 40);
  // The fit keeps 5 units free: in a box of 150 the text may be at most 145 wide.
  EXPECT_LE(f->textWidth() + 5, 150);
  // One point more would not have fitted on the line.
  EXPECT_GT(rt::text::measure("Supercalifragilistic", boldAt(size + 1)).width + 5, 150);
}

// The same words in the same box: with one line allowed the size has to give way, with two the
// space becomes a line break and size 40 is kept.
TEST_F(Placement, OneLineShrinksTwoWordsTogetherTwoLinesBreakAtTheSpace) {
  auto one = artField(260, 120, 40);
  table->writeInArea(*one, "Wonderful Kitchen", 1);
  EXPECT_EQ(one->text(), "Wonderful Kitchen");
  EXPECT_LT(sizeOf(*one), 40);
  auto two = artField(260, 120, 40);
  table->writeInArea(*two, "Wonderful Kitchen", 2);
  EXPECT_EQ(two->text(), "Wonderful\nKitchen");
  EXPECT_EQ(sizeOf(*two), 40);
}

struct SqueezeCase {
  // Horizontal scale of the parent; the field's own scale is left as the fixture made it.
  double scaleX;
  // The factor the table is to multiply text widths by when it tests the fit.
  double expected;
};

class Squeeze : public Placement, public testing::WithParamInterface<SqueezeCase> {};

// With a factor of 1.1 the rule is width * 1.1 + 5 <= 300, so the text itself may be about 268
// wide; with 1.0 it may be 295.
TEST_P(Squeeze, FieldsSqueezedTo75Or80PercentAreMeasuredWider) {
  auto parent = std::make_shared<rt::Sprite>();
  parent->scaleX = GetParam().scaleX;
  auto f = artField(300, 100, 30);
  // The field must have its parent before it is placed, because the factor follows from the
  // parent's scale.
  parent->addChild(f);
  table->writeInArea(*f, "Delicious frozen dessert", 1);
  EXPECT_DOUBLE_EQ(table->dSclX(), GetParam().expected);
  EXPECT_LE(f->textWidth() * GetParam().expected + 5, 300);
  // The size is the largest whose widened width still fits.
  double size = sizeOf(*f);
  // If the start size had fitted, the check one point higher would prove nothing.
  ASSERT_LT(size, 30);
  double wider = rt::text::measure("Delicious frozen dessert", boldAt(size + 1)).width;
  EXPECT_GT(wider * GetParam().expected + 5, 300);
}

INSTANTIATE_TEST_SUITE_P(Factors, Squeeze,
                         testing::Values(SqueezeCase{0.75, 1.1}, SqueezeCase{0.8, 1.1},
                                         SqueezeCase{0.9, 1.0}, SqueezeCase{1.0, 1.0}));

// The centre line is 200 + 160 / 2 = 280, and y follows from the text's height: a text 40 high
// would put y at 280 - 20 - 2 = 258.
TEST_F(Placement, TextIsCentredOnItsFirstCentreLineHoweverManyLines) {
  auto f = artField(300, 160, 30, 200);  // centre line 280
  table->locText(*f, L::IDS_TR_PLAY, 3);
  EXPECT_DOUBLE_EQ(f->y, 280 - f->textHeight() / 2 - 2);
  pick(20);  // Thai: another height
  EXPECT_DOUBLE_EQ(f->y, 280 - f->textHeight() / 2 - 2);
  // The field has been moved by now. Taking the centre from its present y would let it drift with
  // each placement, so the first centre line must be kept.
  table->locText(*f, L::IDS_TR_PLAY, 3);
  EXPECT_DOUBLE_EQ(f->y, 280 - f->textHeight() / 2 - 2);
}

TEST_F(Placement, ChangeOfLanguageReplacesFieldsAndDropsDestroyedOnes) {
  auto kept = artField(600, 80, 20);
  auto gone = artField(600, 80, 20);
  table->locText(*kept, L::IDS_TR_PLAY, 1, true, L::CASE_UP);
  table->locText(*gone, L::IDS_TR_YES, 1);
  auto area = artField(600, 80, 20);
  table->writeInArea(*area, "svenska");
  // The area is not in this count; it has a list of its own.
  EXPECT_EQ(table->placedCount(), 2u);
  // Drops the test's only pointer; the next change of language has to notice that the field is
  // gone.
  gone.reset();
  pick(3);  // French
  EXPECT_EQ(kept->text(), "JOUER");
  EXPECT_EQ(table->placedCount(), 1u);
  EXPECT_EQ(area->text(), "svenska");
  EXPECT_EQ(sizeOf(*area), 20 - 1);  // refitted from its start size, French additive
  area.reset();
  pick(10);
  EXPECT_EQ(table->areaCount(), 0u);
}

// Screens come and go for hours without a change of language: the lists keep only live
// fields.
TEST_F(Placement, FieldsThatAreGoneLeaveTheListsWhenOthersArePlaced) {
  auto kept = artField(600, 80, 20);
  table->locText(*kept, L::IDS_TR_PLAY, 1);
  for (int i = 0; i < 20; ++i) {
    auto f = artField(600, 80, 20);
    table->locText(*f, L::IDS_TR_YES, 1);
    auto a = artField(600, 80, 20);
    table->writeInArea(*a, "svenska");
  }
  // The fields of the last round die after their own placement, so it takes one more placement of
  // each kind to clear them out.
  auto last = artField(600, 80, 20);
  table->locText(*last, L::IDS_TR_YES, 1);
  table->writeInArea(*last, "svenska");
  // The key list holds kept and last; the area list holds last alone, which is in both lists.
  EXPECT_EQ(table->placedCount(), 2u);
  EXPECT_EQ(table->areaCount(), 1u);
  pick(3);  // French
  EXPECT_EQ(kept->text(), "Jouer");
}

// Two changes of language refit the area twice. Starting from the broken text or the shrunken size
// would carry the first result into the next, and the last fit would differ from the first.
TEST_F(Placement, RefittingAnAreaStartsFromTheGivenTextNotFromItsBreaks) {
  auto f = artField(180, 200, 30);
  table->writeInArea(*f, "bahasa Melayu sangat", 2);
  const std::string first = f->text();
  const double size = sizeOf(*f);
  // Makes sure there is a break to lose; without one the test would pass for any refit.
  ASSERT_NE(first.find('\n'), std::string::npos);
  pick(10);
  pick(1);
  EXPECT_EQ(f->text(), first);
  EXPECT_EQ(sizeOf(*f), size);
}

TEST_F(Placement, UnrememberedPlacementsAreNotListed) {
  auto f = artField(600, 80, 20);
  table->locText(*f, L::IDS_TR_PLAY, 1, false);
  // The final false keeps the field out of the area list, so the change of language below leaves
  // "x" as it is.
  table->writeInArea(*f, "x", 1, -1, true, false);
  EXPECT_EQ(table->placedCount(), 0u);
  EXPECT_EQ(table->areaCount(), 0u);
  pick(10);
  EXPECT_EQ(f->text(), "x");
}

// A margin of 5 is already more than the 4 units of the box, so no size can fit; the shrinking has
// to stop at 1 and leave the text unbroken.
TEST_F(Placement, ABoxTooSmallForAnyTextEndsAtSizeOne) {
  auto f = artField(4, 4, 12);
  table->writeInArea(*f, "two words", 2);
  EXPECT_EQ(sizeOf(*f), 1);
  EXPECT_EQ(f->text(), "two words");
}

// One line is allowed, yet the text keeps both of its own lines at the full size.
TEST_F(Placement, HardLineBreaksStayAndDoNotCountAsLines) {
  auto f = artField(600, 200, 30);
  table->writeInArea(*f, "first\nsecond", 1);
  EXPECT_EQ(f->text(), "first\nsecond");
  EXPECT_EQ(sizeOf(*f), 30);
}

TEST_F(Placement, RemovedAreaIsNotRefitted) {
  auto f = artField(600, 80, 20);
  auto never = artField(600, 80, 20);
  table->writeInArea(*f, "abc");
  // Removing a field that was never placed must leave the other entries alone.
  table->removeTextFieldFromRedrawList(*never);
  EXPECT_EQ(table->areaCount(), 1u);
  table->removeTextFieldFromRedrawList(*f);
  EXPECT_EQ(table->areaCount(), 0u);
}

// Both calls write under one name, so the second replaces the first and a single entry is left.
TEST_F(Placement, PeriodicRedrawIsOnlyRecorded) {
  table->redrawEveryNseconds(2.5);
  table->redrawEveryNseconds(1, 60);
  ASSERT_EQ(table->redrawStack().size(), 1u);
  EXPECT_EQ(table->redrawStack().at("RedrawEveryNSec"), (std::array<int, 3>{0, 60, 999999999}));
}

// No language rows were added, so there is no current language: locText leaves the field's
// starting text "Text" and remembers nothing.
TEST(PlacementBeforeChoice, DoesNothing) {
  struct Empty : Localization {
    Empty() : Localization(TableServices{}) {}
  } table;
  auto f = artField(600, 80, 20);
  table.locText(*f, "IDS_TR_PLAY", 1);
  EXPECT_EQ(f->text(), "Text");
  EXPECT_EQ(table.placedCount(), 0u);
}

}  // namespace
}  // namespace sf
