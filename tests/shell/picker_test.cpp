// The language picker on the title, with the program's two tables.
#include <gtest/gtest.h>

#include "localization/language_rows.hpp"
#include "shell/clips/language_box_clip.hpp"
#include "tables_fixture.hpp"

namespace sf::test {
namespace {

class PickerTest : public TablesTest {
 protected:
  std::shared_ptr<McComboBox> box;

  void SetUp() override {
    startIn("en");
    toTitle();
    auto langBox = main().child<LanguageBoxClip>("lang_box");
    ASSERT_TRUE(langBox);
    box = std::dynamic_pointer_cast<McComboBox>(langBox->locBox);
    ASSERT_TRUE(box);
  }
  rt::Point centreOfButton(std::size_t i) { return drive.centreOf(*box->buttons()[i]); }
  double popUpAlpha() { return box->selectPopUp()->visible ? box->selectPopUp()->alpha : -1; }
  std::string flagLabel(const rt::DisplayObjectPtr& holder) {
    auto f =
        std::dynamic_pointer_cast<rt::DisplayObjectContainer>(holder)->child<rt::AnimatedSprite>(
            "flag");
    return f ? f->currentFrameLabel() : "<none>";
  }
};

TEST_F(PickerTest, OneButtonPerLanguageWithItsFlagAndNameStackedUpwardsInTwoColumns) {
  ASSERT_EQ(box->buttons().size(), 27u);
  int w = static_cast<int>(box->buttons()[0]->width());
  for (std::size_t i = 0; i < 27; ++i) {
    SCOPED_TRACE(i);
    const auto& b = box->buttons()[i];
    EXPECT_EQ(textIn(b, "txt"), kLanguageRows[i].longName);
    EXPECT_EQ(flagLabel(b), kLanguageRows[i].iconLabel);
    EXPECT_DOUBLE_EQ(b->x, static_cast<double>(i % 2) * w);
    EXPECT_DOUBLE_EQ(b->y, -26.0 - static_cast<double>(i / 2) * 23);
  }
  EXPECT_DOUBLE_EQ(box->buttons()[26]->y, -325);
  EXPECT_EQ(textIn(box->buttons()[14], "txt"), "język polski");
  // Each new button goes beneath the ones before it.
  EXPECT_LT(box->selectPopUp()->getChildIndex(box->buttons()[26].get()),
            box->selectPopUp()->getChildIndex(box->buttons()[0].get()));
  EXPECT_EQ(textIn(box, "txt"), "ENGLISH");  // the device's English finds row 2
  EXPECT_EQ(flagLabel(box), "en_uk");
}

TEST_F(PickerTest, ThePopUpFadesInStaysOpenOnTheWayToAButtonAndFadesOut) {
  rt::Point picker = drive.centreOf(*box);
  drive.move(picker);  // and one frame
  EXPECT_DOUBLE_EQ(popUpAlpha(), 0.5);
  drive.frames(1);
  EXPECT_DOUBLE_EQ(popUpAlpha(), 1);
  EXPECT_EQ(box->currentFrame(), 2);
  // Straight up through both columns' gaps to the last row: never a frame less than open.
  rt::Point top = centreOfButton(26);
  for (int s = 1; s <= 20; ++s) {
    drive.move({picker.x + (top.x - picker.x) * s / 20, picker.y + (top.y - picker.y) * s / 20});
    ASSERT_DOUBLE_EQ(popUpAlpha(), 1) << "step " << s;
  }
  drive.move({900, 300});
  drive.frames(3);
  EXPECT_EQ(popUpAlpha(), -1);
  EXPECT_EQ(box->currentFrame(), 1);
  // Hidden, it takes no press: a tap where German was changes nothing.
  drive.tap(centreOfButton(10));
  drive.frames(1);
  EXPECT_EQ(shellTable().langNow()->short_, "EN");
}

TEST_F(PickerTest, AChoiceChangesEveryTableAndEveryPlacedTextAtOnce) {
  auto play =
      std::dynamic_pointer_cast<rt::DisplayObjectContainer>(main().getChildByName("play_btn"));
  rt.queueKey(rt::Key::Back);  // a dialog placed before the choice follows it too
  drive.frames(2);
  auto ui = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(main().leaveui);
  ASSERT_TRUE(ui);
  auto leave = ui->child<rt::DisplayObjectContainer>("leave_ui");
  ASSERT_TRUE(leave);
  drive.tap(*leave->getChildByName("leaveui_no"));
  drive.move(drive.centreOf(*box));
  drive.frames(2);
  drive.tap(centreOfButton(10));  // deutsch
  EXPECT_EQ(shellTable().langNow()->short_, "DE");
  EXPECT_EQ(LocalizationGAMETITLE::INS().langNow()->short_, "DE");
  EXPECT_EQ(&LocalizationGAMETITLE::INS().languages()[10], LocalizationGAMETITLE::INS().langNow());
  EXPECT_EQ(stores->open("localization")->getString("loc").value_or(""), "DE");
  EXPECT_EQ(textIn(play->getChildByName("caption"), "txt"), "SPIELEN");
  EXPECT_EQ(textIn(box, "txt"), "DEUTSCH");
  EXPECT_EQ(flagLabel(box), "de");
  EXPECT_EQ(popUpAlpha(), -1);  // closed at once
  EXPECT_EQ(textIn(leave, "exit"), "Spiel beenden?");
}

TEST_F(PickerTest, TheRowNotTheSharedCodeDecidesTheFile) {
  drive.move(drive.centreOf(*box));
  drive.frames(2);
  drive.tap(centreOfButton(4));  // español of Argentina, stored as "AR"
  EXPECT_EQ(LocalizationGAMETITLE::INS().langNow(), &LocalizationGAMETITLE::INS().languages()[4]);
  EXPECT_EQ(shellTable().langNow(), &shellTable().languages()[4]);
  EXPECT_EQ(stores->open("localization")->getString("loc").value_or(""), "AR");
}

// The rows' names are written one a frame from the start, not all in the first frame; a
// pop-up opened before they are all written shows every one.
TEST_F(TablesTest, TheRowsAreNamedOneAFrameAndAllBeforeThePopUpShows) {
  startIn("en");
  drive.frames(1);
  auto* picker = dynamic_cast<McComboBoxPicker*>(shellTable().picker());
  ASSERT_TRUE(picker);
  McComboBox& box = *picker->box();
  ASSERT_EQ(box.buttons().size(), 27u);
  auto named = [&] {
    int n = 0;
    for (const auto& b : box.buttons()) n += !textIn(b, "txt").empty();
    return n;
  };
  const int first = named();
  EXPECT_LT(first, 3);
  // At most one name a frame; a row in a script not laid out before waits a few frames
  // while its face is made ready.
  int last = first;
  for (int frame = 0; frame < 12 && last < 3; ++frame) {
    drive.frames(1);
    EXPECT_LE(named(), last + 1);
    last = named();
  }
  EXPECT_EQ(last, 3);
  EXPECT_EQ(textIn(box.buttons()[0], "txt"), kLanguageRows[0].longName);
  main().addChild(picker->box());   // as the title would place it
  drive.move(drive.centreOf(box));  // and one frame
  ASSERT_TRUE(box.selectPopUp()->visible);
  EXPECT_EQ(named(), 27);
  EXPECT_EQ(textIn(box.buttons()[14], "txt"), "język polski");
}

TEST(PickerAlone, AMissingFlagShowsGgAndOneLanguageGivesNoPicker) {
  rt::Runtime rt;
  rt::art::Library art;
  ASSERT_TRUE(art.load(assetsDir() / "art").empty());
  auto made = std::make_shared<McComboBox>(art, nullptr, 2, Localization::MENU_ALIGNMENT_LEFT);
  McComboBox& box = *made;
  LocLanguage xx("", "xx_nowhere", "XX", "nowhere"), en("", "en_us", "EN", "english");
  box.addLang(xx);
  EXPECT_EQ(box.INS(), nullptr);
  box.addLang(en);
  EXPECT_EQ(box.INS().get(), &box);
  auto flag = box.buttons()[0]->child<rt::AnimatedSprite>("flag");
  EXPECT_EQ(flag->currentFrameLabel(), "gg");
  EXPECT_EQ(box.buttons()[1]->child<rt::AnimatedSprite>("flag")->currentFrameLabel(), "en_us");
}

}  // namespace
}  // namespace sf::test
