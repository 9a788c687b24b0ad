// The front end on SDL's "dummy" video driver, whose window surface is plain memory; on the
// manual clock, as when the bot plays in the window.
#include "runtime/sdl/front_end.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "runtime/core/runtime.hpp"

namespace rt::sdl {
namespace {

// The painter hands the window pointers into this fixture, so a test changes what the next tick
// shows by assigning picture_ or changed_. Each test's window is a local and is gone before these
// members are.
class FrontEndTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }
  void TearDown() override { unsetenv("SDL_VIDEODRIVER"); }

  std::unique_ptr<FrontEnd> open(bool desktopInput) {
    FrontEndOptions o;
    o.motion = false;
    o.desktopInput = desktopInput;
    auto f = std::make_unique<FrontEnd>(runtime_, o);
    f->setPainter([this] { return FrontEnd::Picture{&picture_, changed_}; });
    return f;
  }
  // The colour the window shows at a pixel, without alpha.
  static Uint32 shown(int x, int y) {
    SDL_Window* w = nullptr;
    // The window's id isn't known here, and a test may open several windows in turn, so ids are
    // tried upwards from 1 until one is live.
    for (Uint32 id = 1; !w && id < 1000; ++id) w = SDL_GetWindowFromID(id);
    SDL_Surface* s = w ? SDL_GetWindowSurface(w) : nullptr;
    // Has bits set above the low 24, so it can never equal a colour returned below.
    if (!s) return 0xdeadbeef;
    Uint8 r, g, b;
    // pitch is in bytes and the pixels are read as 32-bit values, hence the division by 4.
    SDL_GetRGB(static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &r, &g,
               &b);
    return (Uint32(r) << 16) | (Uint32(g) << 8) | b;
  }
  static void push(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEBUTTONDOWN) {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = 320;
      e.button.y = 192;
    }
    SDL_PushEvent(&e);
  }

  Runtime runtime_{ClockKind::Manual};
  PixelBuffer picture_{1280, 768, 0xffff0000u};
  // Null stands for the whole picture, an empty list for no change at all.
  const std::vector<Rect>* changed_ = nullptr;
};

TEST_F(FrontEndTest, EachTickShowsOnlyWhatChanged) {
  auto window = open(true);
  runtime_.advanceFrames(1);
  EXPECT_EQ(shown(600, 400), 0xff0000u);
  picture_ = PixelBuffer(1280, 768, 0xff00ff00u);
  const std::vector<Rect> none, corner = {{0, 0, 8, 8}};
  // The picture is green by now, but with an empty list the window must stay red. The corner then
  // covers pixels 0 to 7 each way, so (7, 7) turns green and (8, 8) does not.
  changed_ = &none;
  runtime_.advanceFrames(1);
  EXPECT_EQ(shown(600, 400), 0xff0000u);
  changed_ = &corner;
  runtime_.advanceFrames(1);
  EXPECT_EQ(shown(7, 7), 0x00ff00u);
  EXPECT_EQ(shown(8, 8), 0xff0000u);
}

TEST_F(FrontEndTest, TheDesktopPointerReachesTheGameUnlessTheBotPlays) {
  for (bool desktopInput : {true, false}) {
    auto window = open(desktopInput);
    push(SDL_MOUSEBUTTONDOWN);
    runtime_.advanceFrames(2);  // handled after the first picture, delivered in the next tick
    EXPECT_EQ(runtime_.input().buttonDown(), desktopInput);
    if (desktopInput) {
      EXPECT_EQ(runtime_.input().pointer(), (Point{320, 192}));
      // Both passes share runtime_, so the button is let go here; otherwise the second pass would
      // find it still down.
      runtime_.queuePointerUp({0, 0});
      runtime_.advanceFrames(1);
    }
  }
}

TEST_F(FrontEndTest, ClosingTheWindowOnTheManualClockEndsThePlay) {
  auto window = open(false);
  runtime_.advanceFrames(1);
  push(SDL_QUIT);
  EXPECT_THROW(runtime_.advanceFrames(1), WindowClosed);
}

}  // namespace
}  // namespace rt::sdl
