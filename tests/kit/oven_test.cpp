// The oven levels, played press by press: the countdown, the door's stretches, the carried
// dishes, the waiting door of Cremolo level 4, the advance, and what stops when a level goes.
#include <gtest/gtest.h>

#include "kit/hand_hint.hpp"
#include "kit/names.hpp"
#include "kit/oven_clip.hpp"
#include "kit/oven_level.hpp"
#include "runtime/text/text_field.hpp"
#include "shell_fixture.hpp"

namespace sf::test {
namespace {

class OvenTest : public ShellTest {
 protected:
  kit::OvenLevel* level = nullptr;

  // Rebuilds the requested level even if the recipe's own first clip is on stage, since that one
  // is no oven level. A failed cast ends this helper but not the calling test.
  void enter(bool cremolo, int lev) {
    start();
    toRecipe(cremolo);
    main().cont_mc()->removeChild(main().bgClip.get());
    main().lev = lev;
    if (cremolo)
      main().initFun4();
    else
      main().initFun5();
    drive.frames(2);
    level = dynamic_cast<kit::OvenLevel*>(main().bgClip.get());
    ASSERT_TRUE(level);
  }
  rt::AnimatedSpritePtr oven() { return level->ovan(); }
  rt::DisplayObjectPtr part(const char* name) { return oven()->getChildByName(name); }
  rt::DisplayObjectPtr child(const char* name) { return level->getChildByName(name); }
  // Prefers the spot the hand hint would press, and falls back to the centre of the bounds when
  // the hint has none for this object.
  rt::Point pointOn(const rt::DisplayObject& o) {
    auto p = kit::HandHint::pressPoint(o);
    return p ? *p : drive.centreOf(o);
  }
  void tapPart(const char* name) { drive.tap(pointOn(*part(name))); }
  // Presses on `what`, carries it to the middle of `to` and lets go there.
  void carry(const rt::DisplayObject& what, const rt::DisplayObject& to) {
    drive.drag(pointOn(what), drive.centreOf(to), 6);
  }
  // The fingertip of the hand hint rests on `target`.
  bool handOn(const rt::DisplayObject& target) {
    auto tip = level->hand().fingertip();
    if (!level->hand().shown() || !tip) return false;
    rt::Rect b = target.getBounds(nullptr);
    return b.contains(*tip);
  }
  int played(const std::string& name) {
    int n = 0;
    for (auto& r : device->records(rt::NullSoundDevice::Action::Play)) n += r.name == name;
    return n;
  }
  // An absent field, a hidden one and an empty one all read as an empty string, so tests can ask
  // for "no countdown" in one comparison.
  std::string countdownText() {
    auto t = level->child<rt::TextField>("time_txt");
    return t && t->visible ? t->text() : "";
  }

  // The oven has flown in and the dish has arrived (10 + 500 + 2000 ms, and the zoom).
  void arrive() { drive.seconds(2.6 + 2.0); }
  // From frame 1 the door's stretch stops at 10, so 12 frames are enough. The result is not
  // asserted here because callers check it themselves.
  void openDoor() {
    tapPart("hit");
    drive.frames(12);
  }
  // Needs the door open at frame 10. Dropping the dish inside puts the oven on 11, and the next
  // door press plays from there to 25, 14 frames that fit in the 16 given.
  void loadAndShut() {
    carry(*child("item1"), *part("bowlhit"));
    ASSERT_EQ(oven()->currentFrame(), 11);
    tapPart("hit");
    drive.frames(16);
    ASSERT_EQ(oven()->currentFrame(), 25);
  }
  void toSwitch() {
    arrive();
    openDoor();
    ASSERT_EQ(oven()->currentFrame(), 10);
    loadAndShut();
  }
  // Through the countdown and out with the door open on the baked dish.
  void bake() {
    toSwitch();
    tapPart("hit1");
    // The countdown takes 20 ticks of 0.3 s, which is 6.0 s, so this lands just after its end. The
    // switch must then be turned off before the door is pressed.
    drive.seconds(6.1);
    tapPart("hit121");
    tapPart("hit");
    drive.frames(12);
    ASSERT_EQ(oven()->currentFrame(), 55);
  }
};

TEST_F(OvenTest, CountdownShowsNineteenToOneBehindTheBlockerAndEndsAtTheSwitch) {
  enter(true, 3);
  toSwitch();
  EXPECT_TRUE(handOn(*part("hit1")));
  tapPart("hit1");
  EXPECT_FALSE(level->hand().shown());
  // The press itself writes no number; the first one comes with the first tick, 0.3 s later.
  EXPECT_EQ(countdownText(), "");
  auto blocker = child("stop_mc");
  EXPECT_TRUE(blocker->visible);
  // The last child is drawn on top and is hit first, which is how the blocker keeps presses from
  // the oven below it.
  EXPECT_EQ(level->getChildIndex(blocker.get()), level->numChildren() - 1);

  std::vector<std::string> shown;
  // The text after a tick is 20 minus its number: tick 1 gives 19, tick 10 gives 10 (index 9 of
  // the list), tick 19 gives 1.
  for (int tick = 1; tick <= 19; ++tick) {
    drive.seconds(0.3);
    shown.push_back(countdownText());
    if (tick == 5) {
      // The switch-off area is armed at frame 45, but the blocker lies over it.
      EXPECT_EQ(oven()->currentFrame(), 45);
      EXPECT_TRUE(dynamic_cast<kit::OvenClip&>(*oven()).armed("hit121"));
      tapPart("hit121");
      // Still on frame 2, so the press never reached the armed switch. It goes back to 1 when the
      // same press is repeated after the countdown.
      EXPECT_EQ(oven()->child<rt::AnimatedSprite>("button1")->currentFrame(), 2);
      level->call("timerfun");  // a second start changes nothing
    }
  }
  EXPECT_EQ(shown.front(), "19");
  EXPECT_EQ(shown.back(), "1");
  EXPECT_EQ(shown[9], "10");
  EXPECT_EQ(device->sounding("ovanrun"), 1);
  EXPECT_EQ(played("ovanrun"), 1);

  drive.seconds(0.3);  // the 20th tick
  EXPECT_EQ(countdownText(), "");
  EXPECT_FALSE(blocker->visible);
  EXPECT_EQ(device->sounding("ovanrun"), 0);
  EXPECT_TRUE(handOn(*part("hit121")));
  EXPECT_EQ(level->tcount, 0);

  level->call("timerfun");  // exactly one countdown
  // Longer than two ticks, so a countdown started again would have put a number on show by now.
  drive.seconds(0.7);
  EXPECT_EQ(countdownText(), "");
  EXPECT_EQ(played("ovanrun"), 1);

  tapPart("hit121");
  EXPECT_EQ(oven()->child<rt::AnimatedSprite>("button1")->currentFrame(), 1);
  EXPECT_TRUE(handOn(*part("hit")));
}

TEST_F(OvenTest, EachDoorPressPlaysOneStretchAndTheDoorIsDeadWhileTheSwitchWaits) {
  enter(false, 4);
  arrive();
  EXPECT_TRUE(handOn(*part("hit")));
  tapPart("hit");
  // A second press that got through would show up as a second OvenOpen in the count below.
  tapPart("hit");  // disarmed by the first press
  drive.frames(20);
  EXPECT_EQ(oven()->currentFrame(), 10);
  EXPECT_EQ(played("OvenOpen"), 1);
  EXPECT_TRUE(handOn(*child("item1")));
  loadAndShut();
  EXPECT_EQ(played("OvenClose"), 1);
  // The oven rests at 25 until hit1 is pressed, so the door press must neither move it nor make a
  // sound.
  tapPart("hit");
  drive.frames(10);
  EXPECT_EQ(oven()->currentFrame(), 25);
  EXPECT_EQ(played("OvenOpen"), 1);
  EXPECT_EQ(played("OvenClose"), 1);
}

TEST_F(OvenTest, AMissedDishGlidesHomeWithItsShadowAndCanBeCarriedAgain) {
  enter(true, 3);
  arrive();
  openDoor();
  auto dish = child("item1");
  // Copied as plain numbers before the drag, because the dish's own coordinates change while it is
  // carried.
  rt::Point home{dish->x, dish->y};
  rt::Point from = pointOn(*dish);
  drive.press(from);
  EXPECT_TRUE(handOn(*part("bowlhit")));
  EXPECT_FALSE(level->find("item1.sh")->visible);
  drive.move({from.x + 100, from.y - 250});
  drive.release({from.x + 100, from.y - 250});
  // The carry ends at the release, before the glide home has run; the position, shadow and hint
  // are checked once the glide is over.
  EXPECT_FALSE(level->dummy_mc);
  drive.seconds(1.1);
  EXPECT_DOUBLE_EQ(dish->x, home.x);
  EXPECT_DOUBLE_EQ(dish->y, home.y);
  EXPECT_TRUE(level->find("item1.sh")->visible);
  EXPECT_TRUE(handOn(*dish));
  // Carrying it a second time proves that the miss left the dish pressable and its target still
  // accepting.
  carry(*dish, *part("bowlhit"));
  EXPECT_EQ(oven()->currentFrame(), 11);
  EXPECT_FALSE(dish->visible);
  EXPECT_TRUE(handOn(*part("hit")));
}

TEST_F(OvenTest, TheBakedDishIsPickedUpOnceAndFollowsThePointerUntilItsPlace) {
  enter(true, 3);
  bake();
  auto baked = part("item2");
  // Picking up enlarges the dish by 0.5. Keeping the old scale lets the later check tell one
  // pickup from two, which would give 1.0 more.
  double scale = baked->scaleX;
  rt::Point at = pointOn(*baked);
  drive.press(at);
  EXPECT_DOUBLE_EQ(baked->scaleX, scale + 0.5);
  EXPECT_EQ(level->str, 2);
  EXPECT_TRUE(handOn(*part("place")));
  drive.release(at);  // away from its place: it stays on the pointer
  drive.move({at.x + 40, at.y - 60});
  drive.press({at.x + 40, at.y - 60});  // a press while it follows does nothing
  EXPECT_DOUBLE_EQ(baked->scaleX, scale + 0.5);
  drive.release({at.x + 40, at.y - 60});
  EXPECT_TRUE(baked->visible);
  // The release away from the place neither drops the dish nor sends it home, unlike the unbaked
  // one; dummy_mc still holds it.
  EXPECT_EQ(level->dummy_mc, baked);
  rt::Point place = drive.centreOf(*part("place"));
  // Placing is decided by a release, so the dish is first brought over its place and then let go.
  drive.move(place);
  drive.release(place);
  EXPECT_FALSE(baked->visible);
  EXPECT_TRUE(child("item3")->visible);
  EXPECT_EQ(oven()->currentFrame(), 56);
  EXPECT_FALSE(level->hand().shown());
}

TEST_F(OvenTest, TheAdvanceComesOneAndAHalfSecondsAfterPlacingInCremoloAndOneInGlazo) {
  for (bool cremolo : {true, false}) {
    SCOPED_TRACE(cremolo ? "Cremolo" : "Glazo");
    // Discards the previous pass's game so that enter starts from a fresh one; level must not be
    // used until enter has set it again.
    game.reset();
    enter(cremolo, cremolo ? 3 : 4);
    bake();
    carry(*part("item2"), *part("place"));
    ASSERT_TRUE(child("item3")->visible);
    int lev = main().lev;
    double due = cremolo ? 1.5 : 1.0;
    // Checks both sides of the due time. In Cremolo nothing has changed at 1.45 s, and at 1.60 s
    // the advance due at 1.5 s and its 50 ms have passed; in Glazo the two moments are 0.95 s and
    // 1.10 s.
    drive.seconds(due - 0.05);
    EXPECT_EQ(main().lev, lev);
    EXPECT_EQ(device->sounding("ovanrun"), 0);
    drive.seconds(0.05 + 0.1);  // the host counts the level up 50 ms after the call
    EXPECT_EQ(main().lev, lev + 1);
  }
}

TEST_F(OvenTest, CremoloFourKeepsTheDoorShutUntilTheTrayHasArrived) {
  enter(true, 4);
  drive.seconds(2.6);
  EXPECT_EQ(level->findAs<rt::AnimatedSprite>("caketoy.toy")->currentFrame(), 2);
  EXPECT_TRUE(handOn(*child("it1")));
  tapPart("hit");
  drive.frames(12);
  EXPECT_EQ(oven()->currentFrame(), 1);
  EXPECT_EQ(played("OvenOpen"), 0);
  // The door is still armed after the refused press, so it was held back by the missing tray and
  // not used up, and can open later.
  EXPECT_TRUE(dynamic_cast<kit::OvenClip&>(*oven()).armed("hit"));
  EXPECT_FALSE(child("item1")->visible);

  drive.tap(pointOn(*child("it1")));
  EXPECT_FALSE(level->bowlvar);  // still on its way
  EXPECT_FALSE(level->hand().shown());
  // The tray arrives within this time, which sets bowlvar and shows item1. The hint needs a little
  // longer to move on to the door.
  drive.seconds(1.1);
  EXPECT_TRUE(level->bowlvar);
  EXPECT_TRUE(child("item1")->visible);
  EXPECT_EQ(level->findAs<rt::AnimatedSprite>("caketoy.toy")->currentFrame(), 1);
  drive.seconds(0.35);
  EXPECT_TRUE(handOn(*part("hit")));
  openDoor();
  EXPECT_EQ(oven()->currentFrame(), 10);
  EXPECT_EQ(played("OvenOpen"), 1);
}

TEST_F(OvenTest, ALevelThatGoesMidBakeStopsItsCountdownItsLoopAndItsPendingSteps) {
  enter(true, 3);
  toSwitch();
  tapPart("hit1");
  drive.seconds(1.0);
  ASSERT_EQ(device->sounding("ovanrun"), 1);
  auto keep = main().bgClip;  // still held: nothing of it may run on
  main().cont_mc()->removeChild(keep.get());
  // The extra reference keeps the removed level alive, so reading it is valid and its timers
  // cannot have stopped merely through destruction. Seven seconds would be enough for the whole 6
  // s countdown to run out.
  int tcount = level->tcount;
  drive.seconds(7);
  EXPECT_EQ(device->sounding("ovanrun"), 0);
  EXPECT_EQ(level->tcount, tcount);

  // Placed, then gone before the advance: no advance.
  game.reset();
  enter(false, 4);
  bake();
  // Placing the dish schedules Glazo's advance one second ahead. The level is removed before that,
  // and the two seconds waited below go well past the due time.
  carry(*part("item2"), *part("place"));
  keep = main().bgClip;
  int lev = main().lev;
  main().cont_mc()->removeChild(keep.get());
  drive.seconds(2);
  EXPECT_EQ(main().lev, lev);
}

// A plain test without the fixture, as indexOf works on the string alone. Zero covers both a name
// without digits and an empty name, so callers can treat it as "no index".
TEST(OvenNames, AnIndexIsReadFromTheNameAndANameWithoutDigitsGivesZero) {
  EXPECT_EQ(kit::indexOf("item1"), 1);
  EXPECT_EQ(kit::indexOf("item2"), 2);
  EXPECT_EQ(kit::indexOf("item"), 0);
  EXPECT_EQ(kit::indexOf("hand_mc"), 0);
  EXPECT_EQ(kit::indexOf(""), 0);
}

}  // namespace
}  // namespace sf::test
