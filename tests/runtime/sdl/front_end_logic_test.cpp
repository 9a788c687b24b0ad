// The parts of the desktop front end that decide things, without a window.
#include <gtest/gtest.h>

#include <SDL.h>

#include "runtime/sdl/focus_tracker.hpp"
#include "runtime/sdl/key_map.hpp"
#include "runtime/sdl/stage_mapping.hpp"
#include "runtime/sdl/virtual_accelerometer.hpp"

namespace rt::sdl {
namespace {

using Tilt = VirtualAccelerometer::Tilt;

// The game's own tests on readings: the tilt pour's window and the two shake halves.
bool pours(const Reading& r) { return r.x > 0.3 && r.x < 0.7; }
bool shakeHalf1(const Reading& r) { return r.x > 0.2 || r.y < 0.2 || r.z < 0.2; }
bool shakeHalf2(const Reading& r) { return r.x < -0.2 || r.y < -0.2 || r.z < -0.2; }

// Runs readings through the shake detector as a level does; returns completed shakes.
int shakes(const std::vector<Reading>& readings) {
  bool s1 = false, s2 = false;
  int done = 0;
  for (const auto& r : readings) {
    if (shakeHalf1(r)) s1 = true;
    if (shakeHalf2(r)) s2 = true;
    if (s1 && s2) {
      s1 = s2 = false;
      ++done;
    }
  }
  return done;
}

std::vector<Reading> take(VirtualAccelerometer& a, int n) {
  std::vector<Reading> out;
  for (int i = 0; i < n; ++i) out.push_back(a.next());
  return out;
}

TEST(VirtualAccelerometer, AtRestItReadsOneGOnZAndNeitherPoursNorShakes) {
  VirtualAccelerometer a;
  auto rest = take(a, 20);
  for (const auto& r : rest) {
    EXPECT_EQ(r, (Reading{0, 0, 1}));
    EXPECT_FALSE(pours(r));
  }
  EXPECT_EQ(shakes(rest), 0);
}

TEST(VirtualAccelerometer, HoldingRightPoursAndLeftTiltsTheOtherWay) {
  VirtualAccelerometer a;
  a.press(Tilt::Right);
  Reading r = a.next();
  EXPECT_DOUBLE_EQ(r.x, 0.5);
  EXPECT_TRUE(pours(r));
  EXPECT_NEAR(r.x * r.x + r.y * r.y + r.z * r.z, 1.0, 1e-9);
  EXPECT_EQ(a.next(), r);  // for as long as it is held

  a.press(Tilt::Left);  // both held: the later press counts
  EXPECT_DOUBLE_EQ(a.next().x, -0.5);
  EXPECT_FALSE(pours(a.next()));
  a.release(Tilt::Left);
  EXPECT_DOUBLE_EQ(a.next().x, 0.5);
  a.release(Tilt::Right);
  EXPECT_EQ(a.next(), (Reading{0, 0, 1}));
}

TEST(VirtualAccelerometer, OneShakePressCompletesExactlyOneShake) {
  VirtualAccelerometer a;
  auto before = take(a, 3);
  a.shake();
  auto during = take(a, 2);
  EXPECT_TRUE(shakeHalf1(during[0]) && !shakeHalf2(during[0]));
  EXPECT_TRUE(shakeHalf2(during[1]) && !shakeHalf1(during[1]));
  for (const auto& r : during) EXPECT_FALSE(pours(r));
  auto after = take(a, 10);

  std::vector<Reading> all = before;
  all.insert(all.end(), during.begin(), during.end());
  all.insert(all.end(), after.begin(), after.end());
  EXPECT_EQ(shakes(all), 1);

  a.shake();
  a.shake();
  EXPECT_EQ(shakes(take(a, 10)), 2);
}

TEST(VirtualAccelerometer, AShakeWhileTiltedReturnsToTheTilt) {
  VirtualAccelerometer a;
  a.press(Tilt::Right);
  a.shake();
  auto r = take(a, 3);
  EXPECT_DOUBLE_EQ(r[0].x, 1.0);
  EXPECT_DOUBLE_EQ(r[1].x, -1.0);
  EXPECT_DOUBLE_EQ(r[2].x, 0.5);
}

TEST(StageMapping, WindowPointsStretchXAndYIndependently) {
  struct Case {
    double wx, wy;
    int w, h;
    Point stage;
  };
  const Case cases[] = {
      {640, 384, 1280, 768, {640, 384}}, {1280, 768, 1280, 768, {1280, 768}},
      {320, 300, 640, 600, {640, 384}},   // half width, but a taller window
      {1920, 0, 1920, 1080, {1280, 0}},   // wider than 5:3
      {100, 540, 400, 1080, {320, 384}},  // narrow and tall
      {10, 10, 0, 0, {10, 10}},           // a window of no size maps one to one
  };
  for (const auto& c : cases) {
    Point p = windowToStage(c.wx, c.wy, c.w, c.h);
    EXPECT_DOUBLE_EQ(p.x, c.stage.x) << c.w << "x" << c.h;
    EXPECT_DOUBLE_EQ(p.y, c.stage.y) << c.w << "x" << c.h;
  }
  EXPECT_EQ(touchToStage(0.5, 0.25), (Point{640, 192}));
}

TEST(KeyMap, DeviceKeysAndNamedKeys) {
  struct Case {
    int code;
    Key key;
  };
  const Case cases[] = {
      {SDLK_ESCAPE, Key::Back},  {SDLK_AC_BACK, Key::Back},     {SDLK_F1, Key::Menu},
      {SDLK_MENU, Key::Menu},    {SDLK_APPLICATION, Key::Menu}, {SDLK_AC_SEARCH, Key::Search},
      {SDLK_RETURN, Key::Enter}, {SDLK_SPACE, Key::Space},      {SDLK_LEFT, Key::Left},
      {SDLK_DOWN, Key::Down},    {SDLK_q, Key::Other},          {SDLK_F2, Key::Other},
  };
  for (const auto& c : cases) EXPECT_EQ(keyFor(c.code), c.key) << c.code;
}

std::string said(std::optional<const char*> e) { return e ? *e : "nothing"; }

TEST(FocusTracker, DeactivateAndActivateAlternate) {
  FocusTracker f;
  EXPECT_EQ(said(f.focus(true)), "nothing");  // already active
  EXPECT_EQ(said(f.focus(false)), "deactivate");
  EXPECT_EQ(said(f.minimised(true)), "nothing");  // minimising after losing focus: once
  EXPECT_EQ(said(f.focus(true)), "nothing");      // still minimised
  EXPECT_EQ(said(f.minimised(false)), "activate");
  EXPECT_EQ(said(f.minimised(true)), "deactivate");
  EXPECT_EQ(said(f.focus(false)), "nothing");
  // Restored without a focus event afterwards: active again.
  EXPECT_EQ(said(f.minimised(false)), "activate");
  EXPECT_TRUE(f.active());
}

}  // namespace
}  // namespace rt::sdl
