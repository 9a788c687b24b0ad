// The stage picture onto a window surface: plain SDL surfaces stand in for the window's.
#include "runtime/sdl/window_picture.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace rt::sdl {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr surface(int w, int h, Uint32 format = SDL_PIXELFORMAT_RGB888) {
  return {SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format), SDL_FreeSurface};
}

Uint32 at(SDL_Surface* s, int x, int y) {
  return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
}

// A picture 1280 x 768 of one premultiplied colour.
PixelBuffer picture(std::uint32_t argb) { return PixelBuffer(1280, 768, argb); }

TEST(WindowPicture, OneToOneOnlyTheChangedAreasAreCopiedAndReported) {
  auto target = surface(1280, 768);
  PixelBuffer red = picture(0xffff0000u);
  auto all = drawPicture(red, nullptr, target.get());
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].w, 1280);
  EXPECT_EQ(all[0].h, 768);
  // Half-transparent premultiplied blue shows as over black.
  PixelBuffer blue = picture(0x80000080u);
  const std::vector<Rect> none;
  EXPECT_TRUE(drawPicture(blue, &none, target.get()).empty());
  EXPECT_EQ(at(target.get(), 5, 5) & 0xffffffu, 0xff0000u);  // nothing changed: nothing copied

  const std::vector<Rect> changed = {{10.5, 20.25, 4, 2}, {-30, 700, 40, 500}, {2000, 0, 5, 5}};
  auto drawn = drawPicture(blue, &changed, target.get());
  ASSERT_EQ(drawn.size(), 2u);  // the one outside the picture is left out
  EXPECT_EQ(drawn[0].x, 10);    // whole pixels covering the area
  EXPECT_EQ(drawn[0].y, 20);
  EXPECT_EQ(drawn[0].w, 5);
  EXPECT_EQ(drawn[0].h, 3);
  EXPECT_EQ(drawn[1].x, 0);  // clipped to the picture
  EXPECT_EQ(drawn[1].w, 10);
  EXPECT_EQ(drawn[1].h, 68);
  EXPECT_EQ(at(target.get(), 14, 22) & 0xffffffu, 0x000080u);
  EXPECT_EQ(at(target.get(), 15, 22) & 0xffffffu, 0xff0000u);
  EXPECT_EQ(at(target.get(), 9, 767) & 0xffffffu, 0x000080u);
  EXPECT_EQ(at(target.get(), 10, 767) & 0xffffffu, 0xff0000u);
}

TEST(WindowPicture, OtherSizesAreStretchedWholeInXAndYIndependently) {
  // Left half black, right half white: a stretched edge blends, the halves stay put.
  PixelBuffer halves = picture(0xff000000u);
  for (int y = 0; y < 768; ++y)
    for (int x = 640; x < 1280; ++x) halves.argb[static_cast<std::size_t>(y) * 1280 + x] = ~0u;
  const std::vector<Rect> none;
  const std::vector<Rect> some = {{0, 0, 1, 1}};
  for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_BGR888}) {
    auto target = surface(1920, 600, format);  // wider and lower than the stage
    EXPECT_TRUE(drawPicture(halves, &none, target.get()).empty());
    auto drawn = drawPicture(halves, &some, target.get());
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].w, 1920);
    EXPECT_EQ(drawn[0].h, 600);
    Uint8 r, g, b;
    auto rgb = [&](int x, int y) {
      SDL_GetRGB(at(target.get(), x, y), target->format, &r, &g, &b);
      return (r << 16) | (g << 8) | b;
    };
    EXPECT_EQ(rgb(100, 300), 0x000000) << SDL_GetPixelFormatName(format);
    EXPECT_EQ(rgb(1900, 599), 0xffffff) << SDL_GetPixelFormatName(format);
    EXPECT_EQ(rgb(955, 10), 0x000000);
    EXPECT_EQ(rgb(965, 10), 0xffffff);
    int edge = rgb(959, 10) & 0xff;
    EXPECT_GT(edge, 0);  // linear, not nearest
    EXPECT_LT(edge, 255);
  }
}

}  // namespace
}  // namespace rt::sdl
