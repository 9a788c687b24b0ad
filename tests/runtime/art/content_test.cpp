// Shapes, text fields, images and masks made from art.
#include <gtest/gtest.h>

#include <cstdint>

#include "art_folder.hpp"
#include "runtime/gfx/bitmap.hpp"
#include "runtime/gfx/shape.hpp"
#include "runtime/gfx/stage_renderer.hpp"
#include "runtime/text/text_field.hpp"

namespace rt::art {
namespace {

// 4 x 2 pixels: the top row opaque red, the bottom row blue at alpha 128.
const unsigned char kPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x7f, 0xa8, 0x7d,
    0x63, 0x00, 0x00, 0x00, 0x14, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0,
    0x1f, 0x19, 0x33, 0x00, 0x71, 0x03, 0x32, 0x06, 0x00, 0xf9, 0x36, 0x0d, 0xf5, 0x2c, 0x9b, 0xf1,
    0x86, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// Masks are given by instance name. In Moving the name m belongs to two keyframes with a shape
// each, while p has one keyframe for the whole clip, so p's mask has to change although p does
// not.
const char* kContent = R"({
  Pic: {kind: "image", file: "img/pic.png"},
  Ring: {kind: "shape", draw: [
    {circle: [0, 0, 10], fill: "#FF0000", stroke: {width: 4, color: "#5A3A2E"}},
  ]},
  Blob: {kind: "shape", draw: [
    {path: "M 0 0 L 20 0 Q 20 20 0 20 Z", fill: {linear: [0, 0, 20, 0], stops: [[0, "#FFFFFF"], [1, "#000000"]]}},
    {ellipse: [30, 10, 5, 10], fill: {radial: [30, 10, 10], focus: [28, 6], stops: [[0, "#FFF"], [1, "#F0F"]]}},
    {polygon: [40, 0, 60, 0, 50, 20], fill: "#00FF0080"},
    {roundRect: [0, 30, 60, 20, 8], stroke: {width: 2, color: "#000"}},
  ]},
  Label: {kind: "text", width: 120, height: 30, size: 20, bold: true, color: "#112233",
          align: "center", text: "Hi"},
  Scene: {kind: "sprite", children: [
    {symbol: "Ring", name: "ring", x: 50},
    {shape: [{rect: [0, 0, 2, 2], fill: "#00FF00"}], name: "window"},
    {symbol: "Pic", name: "pic", mask: "window"},
    {text: {text: "<b>bold</b> text", html: true, multiline: true, wordWrap: true}, name: "note"},
  ]},
  Moving: {kind: "animated", frames: 5, layers: [
    {name: "mask", keys: [
      {at: 1, shape: [{rect: [0, 0, 1, 1], fill: "#000"}], name: "m"},
      {at: 3, shape: [{rect: [0, 0, 3, 1], fill: "#000"}], name: "m"},
    ]},
    {name: "picture", keys: [{at: 1, image: "img/pic.png", name: "p", mask: "m"}]},
  ]},
})";

struct ArtContent : ::testing::Test {
  test::ArtFolder folder;
  Library lib;
  void SetUp() override {
    // The length is passed explicitly because the PNG bytes contain zeros: built from the pointer
    // alone, the string would end before the ninth byte. The image must be on disk before the
    // load, which reports missing image files as errors.
    folder.write("img/pic.png", std::string(reinterpret_cast<const char*>(kPng), sizeof kPng));
    folder.write("content.art", kContent);
    folder.loadInto(lib);
  }
};

// Pixels are 32-bit ARGB, so the top eight bits are the alpha: 0x80FFFFFF gives 128.
std::uint32_t alphaOf(std::uint32_t px) { return px >> 24; }

TEST_F(ArtContent, ShapesDrawTheirItemsWithExactHits) {
  auto ring = lib.makeAs<Shape>("Ring");
  EXPECT_EQ(ring->symbol, "Ring");
  Rect b = ring->contentBounds();
  EXPECT_NEAR(b.x, -12, 0.01);  // radius 10 plus half the stroke
  EXPECT_NEAR(b.width, 24, 0.01);
  EXPECT_TRUE(ring->contentHit({0, 0}));
  // The point lies about 16.3 from the centre, beyond the outer radius of 12, yet within the 24 x
  // 24 bounds. A hit test on the bounds alone would fail here.
  EXPECT_FALSE(ring->contentHit({11.5, 11.5}));  // inside the box, outside the circle

  auto blob = lib.makeAs<Shape>("Blob");
  Rect bb = blob->contentBounds();
  EXPECT_NEAR(bb.x, -1, 0.01);  // the round rect's stroke reaches out one unit
  // The round rect ends at x 60 and y 50, and half of its 2-unit stroke adds one to each. The
  // triangle also reaches x 60 but has no stroke.
  EXPECT_NEAR(bb.right(), 61, 0.01);
  EXPECT_NEAR(bb.bottom(), 51, 0.01);
  EXPECT_TRUE(blob->contentHit({2, 10}));    // inside the curved path
  // The curve runs from (20, 0) to (0, 20) with its control point at (20, 20), so its midpoint is
  // (15, 15); (18, 18) lies beyond it, though still inside the corner the control point makes.
  EXPECT_FALSE(blob->contentHit({18, 18}));  // outside its curve
  EXPECT_TRUE(blob->contentHit({50, 5}));    // the triangle
}

TEST_F(ArtContent, TextFieldsTakeBoxFormatAndText) {
  auto label = lib.makeAs<TextField>("Label");
  EXPECT_EQ(label->boxWidth(), 120);
  EXPECT_EQ(label->boxHeight(), 30);
  EXPECT_EQ(label->text(), "Hi");
  TextFormat f = label->defaultTextFormat();
  EXPECT_EQ(f.size, 20);
  EXPECT_EQ(f.bold, true);
  EXPECT_EQ(f.color, 0x112233u);
  EXPECT_EQ(f.align, TextAlign::Center);
  // The art does not mention multiline, so this checks the default.
  EXPECT_FALSE(label->multiline());

  auto scene = lib.makeAs<Sprite>("Scene");
  auto note = scene->child<TextField>("note");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->text(), "bold text");  // read as HTML
  // Characters 0 to 4 are the word "bold"; the tags themselves do not count as text.
  EXPECT_EQ(note->getTextFormat(0, 4).bold, true);
  EXPECT_TRUE(note->wordWrap());
}

TEST_F(ArtContent, ImagesBecomeBitmapsOfTheirPixels) {
  auto pic = lib.makeAs<Bitmap>("Pic");
  ASSERT_NE(pic->bitmapData(), nullptr);
  EXPECT_EQ(pic->bitmapData()->width(), 4);
  EXPECT_EQ(pic->bitmapData()->height(), 2);
  EXPECT_EQ(pic->bitmapData()->getPixel32(0, 0), 0xFFFF0000u);
  EXPECT_EQ(alphaOf(pic->bitmapData()->getPixel32(3, 1)), 128u);
  // Two bitmaps do not share pixels: drawing into one leaves the other alone.
  auto other = lib.makeAs<Bitmap>("Pic");
  // Clears pic to transparent; if the two bitmaps shared their pixels, other would now read 0 as
  // well.
  pic->bitmapData()->fill(0);
  EXPECT_EQ(other->bitmapData()->getPixel32(0, 0), 0xFFFF0000u);
}

TEST_F(ArtContent, AMaskedImageShowsOnlyUnderItsMask) {
  auto scene = lib.makeAs<Sprite>("Scene");
  auto pic = scene->getChildByName("pic");
  auto window = scene->getChildByName("window");
  // The art gives only the name "window"; by the time the scene is made it has become a link to
  // the sibling instance itself.
  ASSERT_EQ(pic->mask(), window);
  scene->getChildByName("ring")->visible = false;
  // The note sits at the origin like the picture, so it has to be hidden for the pixels below to
  // come from the picture alone.
  scene->getChildByName("note")->visible = false;
  PixelBuffer out(4, 2);
  renderSubtree(*scene, out, Matrix{});
  // Red and not the window's green: the mask limits the picture without being drawn itself.
  EXPECT_EQ(out.at(0, 0), 0xFFFF0000u);  // under the 2 x 2 window
  EXPECT_EQ(out.at(1, 1) >> 24, 128u);
  EXPECT_EQ(out.at(2, 0), 0u);  // outside it
  EXPECT_EQ(out.at(3, 1), 0u);
}

TEST_F(ArtContent, ATimelineMaskFollowsItsOwnKeyframes) {
  auto clip = lib.makeAs<AnimatedSprite>("Moving");
  auto p = clip->getChildByName("p");
  auto m1 = clip->getChildByName("m");
  // Frame 1 shows the first m. The keyframe at 3 places a new shape under the same name, so m is a
  // different object there, and p must be masked by that one and not by the first.
  EXPECT_EQ(p->mask(), m1);
  clip->gotoAndStop(3);
  auto m2 = clip->getChildByName("m");
  EXPECT_NE(m2, m1);
  EXPECT_EQ(clip->getChildByName("p"), p);  // the picture's run goes on
  EXPECT_EQ(p->mask(), m2);
}

}  // namespace
}  // namespace rt::art
