/*
 * Draws small hand-built stages and checks single pixels whose colours can be worked out by hand:
 * transforms, visibility, group alpha, masks, cached subtrees and extreme sizes. Several tests
 * then change the scene and render again with the same renderer, so that what it kept from the
 * frame before is put to the test too. Where no single pixel tells enough, the whole frame is
 * compared with one from test::freshFrame.
 */
#include <gtest/gtest.h>

#include "fixtures.hpp"
#include "pixel_compare.hpp"
#include "runtime/core/stage.hpp"
#include "runtime/gfx/bitmap.hpp"
#include "runtime/gfx/stage_renderer.hpp"

namespace rt {
namespace {

using test::alphaOf;
using test::circleShape;
using test::rectShape;

constexpr std::uint32_t kWhite = 0xFFFFFFFF;

std::shared_ptr<Stage> makeStage() { return std::make_shared<Stage>(); }

TEST(StageRenderer, DrawsTheStageAtItsSizeOnTheBackground) {
  auto stage = makeStage();
  StageRenderer r;
  const PixelBuffer& p = r.render(*stage);
  EXPECT_EQ(p.width, 1280);
  EXPECT_EQ(p.height, 768);
  EXPECT_EQ(p.at(0, 0), kWhite);
  // The options are filled by position, and the second one is the background, so reordering the
  // fields of Options would change what this line asks for.
  StageRenderer dark(StageRenderer::Options{true, 0xFF000000});
  EXPECT_EQ(dark.render(*stage).at(640, 400), 0xFF000000u);
}

TEST(StageRenderer, PlacesObjectsByTheirTransforms) {
  auto stage = makeStage();
  auto bar = rectShape(0, 0, 40, 10, 0xFF0000);
  bar->x = 100;
  bar->y = 100;
  // A quarter turn takes (x, y) to (-y, x), so the corner (40, 10) lands at (-10, 40) from the
  // bar's origin: the width runs down and the height to the left.
  bar->rotation = 90;  // now covers x 90..100, y 100..140
  stage->addChild(bar);
  auto outer = std::make_shared<Sprite>();
  outer->x = 300;
  outer->y = 300;
  outer->scaleX = 2;
  auto inner = rectShape(0, 0, 10, 10, 0x0000FF);
  inner->x = 10;
  // The outer scale applies to the inner offset as well: 300 + 2 * 10 = 320 and 300 + 2 * 20 =
  // 340. The height stays 10 because scaleY is still 1.
  outer->addChild(inner);  // x 320..340, y 300..310
  stage->addChild(outer);
  StageRenderer r;
  const PixelBuffer& p = r.render(*stage);
  EXPECT_EQ(p.at(95, 120), 0xFFFF0000u);
  EXPECT_EQ(p.at(105, 120), kWhite);
  EXPECT_EQ(p.at(95, 145), kWhite);
  EXPECT_EQ(p.at(321, 305), 0xFF0000FFu);
  EXPECT_EQ(p.at(338, 305), 0xFF0000FFu);
  EXPECT_EQ(p.at(318, 305), kWhite);
  EXPECT_EQ(p.at(342, 305), kWhite);
}

TEST(StageRenderer, HiddenObjectsAndTheirChildrenAreNotDrawn) {
  auto stage = makeStage();
  auto group = std::make_shared<Sprite>();
  group->addChild(rectShape(10, 10, 20, 20, 0xFF0000));
  auto lone = rectShape(50, 10, 20, 20, 0x00FF00);
  stage->addChild(group);
  stage->addChild(lone);
  group->visible = false;
  lone->visible = false;
  StageRenderer r;
  EXPECT_EQ(r.render(*stage).at(20, 20), kWhite);
  EXPECT_EQ(r.frame().at(60, 20), kWhite);
  // Alpha goes to 0 before the object is made visible, so in the next render alpha alone keeps it
  // off the picture.
  lone->alpha = 0;
  lone->visible = true;
  EXPECT_EQ(r.render(*stage).at(60, 20), kWhite);
}

TEST(StageRenderer, ContainerAlphaFadesItsChildrenAsOneLayer) {
  auto stage = makeStage();
  auto group = std::make_shared<Sprite>();
  group->addChild(rectShape(0, 0, 40, 40, 0xFF0000));
  group->addChild(rectShape(20, 0, 40, 40, 0xFF0000));  // overlaps x 20..40
  group->alpha = 0.5;
  group->x = 100;
  group->y = 100;
  stage->addChild(group);
  auto single = rectShape(0, 0, 10, 10, 0xFF0000, 1);
  single->alpha = 0.5;
  single->y = 300;
  stage->addChild(single);
  StageRenderer r;
  const PixelBuffer& p = r.render(*stage);
  // Half red over white leaves green at about 128. Were each child faded by itself, the overlap
  // would be faded twice and come down to about 64.
  std::uint32_t alone = p.at(110, 120), overlap = p.at(130, 120);
  EXPECT_EQ(alone, overlap);  // flattened first: the overlap is not darker
  EXPECT_NEAR(test::greenOf(alone), 128, 1);
  EXPECT_EQ(test::redOf(alone), 255);
  EXPECT_EQ(p.at(5, 305), alone);  // the same as a single object at half alpha
}

TEST(StageRenderer, AMaskShowsTheObjectOnlyWhereTheMaskIsDrawn) {
  auto stage = makeStage();
  auto target = rectShape(0, 0, 200, 200, 0xFF0000);
  target->x = 100;
  target->y = 100;
  auto mask = circleShape(0, 0, 50, 0x0000FF);
  mask->x = 200;
  mask->y = 200;
  stage->addChild(target);
  stage->addChild(mask);  // on the list, but never drawn while it is a mask
  target->setMask(mask);
  StageRenderer r;
  const PixelBuffer& p = r.render(*stage);
  EXPECT_EQ(p.at(200, 200), 0xFFFF0000u);
  EXPECT_EQ(p.at(200, 240), 0xFFFF0000u);
  EXPECT_EQ(p.at(110, 110), kWhite);  // in the target, outside the mask
  // Down the line x = 200 the mask covers y 150 to 250 and the target y 100 to 300, so 160 lies in
  // both and 145 in the target only.
  EXPECT_EQ(p.at(200, 160), 0xFFFF0000u);
  EXPECT_EQ(p.at(200, 145), kWhite);
  // The mask is pure blue, the target has no blue and white has red as well, so a pixel with blue
  // but no red could only come from the mask being drawn.
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1280; ++x)
      ASSERT_EQ(test::blueOf(p.at(x, y)) > 0 && test::redOf(p.at(x, y)) == 0, false);

  // A hidden mask shows nothing of what it masks (and lets no press through, as in the core).
  mask->visible = false;
  EXPECT_EQ(r.render(*stage).at(200, 200), kWhite);
  mask->visible = true;
  // Hiding what it masks does not make the mask appear.
  target->visible = false;
  EXPECT_EQ(r.render(*stage).at(200, 200), kWhite);
  // Without the mask it is an ordinary object again.
  target->visible = true;
  target->setMask(nullptr);
  const PixelBuffer& q = r.render(*stage);
  EXPECT_EQ(q.at(110, 110), 0xFFFF0000u);
  // Blue, not red: the mask was added after the target and so lies on top of it once it is drawn
  // again.
  EXPECT_EQ(q.at(200, 200), 0xFF0000FFu);
}

TEST(StageRenderer, AnAlphaMaskScalesTheObjectsAlpha) {
  auto stage = makeStage();
  auto cover = rectShape(0, 0, 100, 100, 0x000000);
  stage->addChild(cover);
  // Not on the display list: placed in stage space by its own transform.
  auto data = std::make_shared<BitmapData>(100, 100, true, 0x80FFFFFF);
  // The right half gets alpha 0. In the left half alpha 0x80 lets 128/255 of the black through,
  // which leaves 255 - 128 = 127 of the white; the mask's own white adds nothing.
  data->fillRect({50, 0, 50, 100}, 0x00000000);
  auto mask = std::make_shared<Bitmap>(data);
  cover->setMask(mask);
  StageRenderer r;
  const PixelBuffer& p = r.render(*stage);
  // Half black over white, and white where the mask is empty.
  EXPECT_NEAR(test::redOf(p.at(20, 20)), 127, 1);
  EXPECT_EQ(p.at(70, 20), kWhite);
}

// The decorating level: a cover cached as a bitmap, masked by an opaque full-stage layer from
// which the brush erases circles.
TEST(StageRenderer, AnErasedLayerCutsHolesInWhatItMasks) {
  auto stage = makeStage();
  auto cover = rectShape(0, 0, 1280, 768, 0x884400);
  cover->cacheAsBitmap = true;
  auto holder = std::make_shared<Sprite>();
  auto layerData = std::make_shared<BitmapData>(1280, 768, true, 0xFFFFFFFF);
  auto layer = std::make_shared<Bitmap>(layerData);
  layer->cacheAsBitmap = true;
  holder->addChild(layer);
  stage->addChild(cover);
  stage->addChild(holder);
  cover->setMask(layer);
  StageRenderer r;
  // Rendering before the erase matters: the renderer now has a masked picture to keep, and the
  // next frame shows whether a change in the layer's pixels reaches it.
  EXPECT_EQ(r.render(*stage).at(600, 300), 0xFF884400u);
  Shape brush;
  brush.graphics().beginFill(0);
  brush.graphics().drawCircle(600, 300, 40);
  // Erase takes away alpha where the brush has painted, so the brush's black leaves no colour
  // behind. The empty matrix leaves the circle at the layer's own coordinates.
  layerData->draw(brush, {}, 1, BlendMode::Erase);
  const PixelBuffer& p = r.render(*stage);
  EXPECT_EQ(p.at(600, 300), kWhite);
  // The hole spans y 260 to 340 at x = 600, so 262 is just inside it and 342 just outside.
  EXPECT_EQ(p.at(600, 262), kWhite);
  EXPECT_EQ(p.at(600, 342), 0xFF884400u);
  EXPECT_EQ(p.at(100, 100), 0xFF884400u);
  EXPECT_TRUE(test::picturesMatch(test::freshFrame(*stage), p, "erased-mask"));
}

TEST(StageRenderer, ACachedSubtreeLooksLikeTheSubtree) {
  auto stage = makeStage();
  auto group = std::make_shared<Sprite>();
  group->addChild(circleShape(50, 50, 30, 0x3366CC));
  auto spot = circleShape(60, 40, 10, 0xFFCC00);
  group->addChild(spot);
  group->x = 200.25;
  group->y = 100;
  stage->addChild(group);
  // Taken by value while caching is still off, so later renders can't change it.
  PixelBuffer plain = test::freshFrame(*stage);
  group->cacheAsBitmap = true;
  StageRenderer r;
  EXPECT_TRUE(test::picturesMatch(plain, r.render(*stage), "cache-as-bitmap", 1));
  // A change inside shows through the cache.
  spot->x = 20;
  const PixelBuffer& moved = r.render(*stage);
  // Caching goes off only after the cached frame is drawn, so the fresh frame shows the same scene
  // by the direct path. The tolerance of 1 leaves room for rounding in the extra layer.
  group->cacheAsBitmap = false;
  EXPECT_TRUE(test::picturesMatch(test::freshFrame(*stage), moved, "cache-updated", 1));
}

TEST(StageRenderer, RenderSubtreeDrawsOverTheTargetInPlaceOfTheRootsTransform) {
  auto root = std::make_shared<Sprite>();
  root->x = 900;
  root->visible = false;
  root->addChild(rectShape(0, 0, 10, 10, 0x00FF00, 0.5));
  PixelBuffer target(40, 40, 0xFFFF0000);
  // This matrix stands in for the root's own transform and its visible flag is passed over: the
  // square covers 10 to 30 both ways, not x 900, and is drawn though the root is hidden.
  renderSubtree(*root, target, Matrix{2, 0, 0, 2, 10, 10});
  std::uint32_t p = target.at(25, 25);
  EXPECT_EQ(alphaOf(p), 255);
  EXPECT_NEAR(test::redOf(p), 128, 1);
  EXPECT_NEAR(test::greenOf(p), 128, 1);
  EXPECT_EQ(target.at(31, 25), 0xFFFF0000u);
  EXPECT_EQ(target.at(5, 5), 0xFFFF0000u);
}

TEST(StageRenderer, ObjectsFarOffStageOrHugeAreHandled) {
  auto stage = makeStage();
  auto far = rectShape(0, 0, 10, 10, 0xFF0000);
  far->x = 1e9;
  auto huge = rectShape(-10, -10, 20, 20, 0x00FF00);
  huge->x = 640;
  huge->y = 384;
  huge->scaleX = huge->scaleY = 5000;  // 100000 px wide: only the visible part is drawn
  auto flat = rectShape(0, 0, 10, 10, 0x0000FF);
  flat->scaleY = 0;
  stage->addChild(huge);
  stage->addChild(far);
  stage->addChild(flat);
  StageRenderer r;
  const PixelBuffer& p = r.render(*stage);
  EXPECT_EQ(p.at(0, 0), 0xFF00FF00u);
  EXPECT_EQ(p.at(1279, 767), 0xFF00FF00u);
  // The square still covers the stage after the move, yet a picture cut to the stage and merely
  // shifted by 3 would leave the columns 0 to 2 bare.
  huge->x += 3;
  EXPECT_TRUE(test::picturesMatch(test::freshFrame(*stage), r.render(*stage), "huge-moved"));
}

}  // namespace
}  // namespace rt
