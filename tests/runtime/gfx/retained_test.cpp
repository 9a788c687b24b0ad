// The retained picture must always be the one a fresh renderer draws.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "fixtures.hpp"
#include "pixel_compare.hpp"
#include "runtime/core/stage.hpp"
#include "runtime/gfx/bitmap.hpp"
#include "runtime/gfx/stage_renderer.hpp"

namespace rt {
namespace {

using test::circleShape;
using test::rectShape;

// Ten points 36 degrees apart, in turn at the full and at half the radius, starting straight up
// because y grows downwards. With r = 40 the first two are (0, -40) and about (11.8, -16.2).
std::shared_ptr<Shape> star(double r, std::uint32_t rgb) {
  auto s = std::make_shared<Shape>();
  std::vector<Point> pts;
  for (int i = 0; i < 10; ++i) {
    double a = i * M_PI / 5, rr = i % 2 ? r / 2 : r;
    pts.push_back({rr * std::sin(a), -rr * std::cos(a)});
  }
  s->graphics().lineStyle(3, 0x222222);
  s->graphics().beginFill(RadialGradient{{0, 0}, r, {{0, 0xFFFFFF}, {1, rgb}}, std::nullopt});
  s->graphics().drawPolygon(pts);
  return s;
}

// One stage with an object for each way of drawing that the tests below compare. The order of
// adding fixes the child indices: the background is 0, the shapes 1 to 8, the twins 9 and 10, and
// the rest follow up to 17. The tests use such indices directly, so a new object is best added at
// the end.
struct Scene {
  std::shared_ptr<Stage> stage = std::make_shared<Stage>();
  std::vector<std::shared_ptr<Shape>> shapes;
  std::shared_ptr<Sprite> group = std::make_shared<Sprite>();
  std::shared_ptr<Sprite> glowing = std::make_shared<Sprite>();
  std::shared_ptr<Sprite> cached = std::make_shared<Sprite>();
  std::shared_ptr<Shape> cachedChild;
  std::shared_ptr<Shape> masked, mask;
  // Both bitmaps below show this one block of pixels, so a single edit to it has to repaint two
  // places.
  std::shared_ptr<BitmapData> data = std::make_shared<BitmapData>(60, 40, true, 0xC03080F0);
  std::shared_ptr<Bitmap> bitmap, turned;

  Scene() {
    auto bg = std::make_shared<Shape>();
    bg->graphics().beginFill(LinearGradient{{0, 0}, {1280, 768}, {{0, 0xDDEEFF}, {1, 0xFFEEDD}}});
    bg->graphics().drawRect(0, 0, 1280, 768);
    stage->addChild(bg);
    for (int i = 0; i < 8; ++i) {
      std::shared_ptr<Shape> s = i % 2
                                     ? star(40 + 5 * i, 0x3070C0 + 0x101000 * i)
                                     : circleShape(0, 0, 30 + 4 * i, 0xC04020 + 0x000810 * i, 0.9);
      s->x = 120 + 140 * i;
      s->y = 150 + 40 * (i % 3);
      s->rotation = 11 * i;
      s->name = std::to_string(i);
      shapes.push_back(s);
      stage->addChild(s);
    }
    // Copies of one drawing share its pictures; redrawing the original leaves them as they are.
    for (int i = 0; i < 2; ++i) {
      auto twin = std::make_shared<Shape>();
      twin->graphics() = shapes[1]->graphics();
      twin->x = 260 + 300 * i;
      twin->y = 330;
      // The same angle, and a position whole pixels away from the original's, let the twins use
      // the same picture as it does.
      twin->rotation = shapes[1]->rotation;
      stage->addChild(twin);
    }
    // Half a pixel off the grid, so the edges of the group's children are blended and a wrongly
    // rounded repaint would show.
    group->x = 300.5;
    group->y = 450;
    group->addChild(rectShape(0, 0, 120, 80, 0x20A040));
    auto inner = circleShape(100, 60, 45, 0xF0C000);
    group->addChild(inner);
    stage->addChild(group);

    auto g = rectShape(-30, -30, 60, 60, 0xAA00AA);
    glowing->addChild(g);
    glowing->x = 700;
    glowing->y = 500;
    GlowFilter glow;
    glow.color = 0xFFFFFF;
    glow.blurX = glow.blurY = 5;
    glow.strength = 4;
    glow.quality = 4;
    glowing->filters = {glow};
    stage->addChild(glowing);

    cachedChild = star(35, 0x00AA88);
    cachedChild->x = 40;
    cached->addChild(rectShape(0, 0, 100, 100, 0x555555, 0.5));
    cached->addChild(cachedChild);
    cached->cacheAsBitmap = true;
    cached->x = 900;
    cached->y = 420;
    stage->addChild(cached);

    masked = rectShape(0, 0, 220, 160, 0xFF6600);
    masked->x = 1000;
    masked->y = 560;
    mask = circleShape(0, 0, 70, 0x000000);
    mask->x = 1100;
    mask->y = 640;
    stage->addChild(masked);
    stage->addChild(mask);
    // The mask stays on the stage as a child of its own, so moving or scaling it changes the look
    // of another object.
    masked->setMask(mask);

    bitmap = std::make_shared<Bitmap>(data);
    bitmap->x = 60;
    bitmap->y = 600;
    stage->addChild(bitmap);
    turned = std::make_shared<Bitmap>(data, true);
    turned->x = 200;
    turned->y = 620;
    turned->rotation = 30;
    stage->addChild(turned);
  }
};

// The name also goes into the file names of the PNGs and into the failure message, so it should be
// unique and fit for a file name.
struct Change {
  const char* name;
  std::function<void(Scene&)> apply;
};

// The changes pile up on one scene, each starting from what the ones before have left. Some need
// their forerunner: the swap shows only because the two shapes were made to overlap, and masking
// again means something only after unmasking. Moving or dropping an entry can therefore empty a
// later one of its meaning without making it fail.
std::vector<Change> changes() {
  return {
      {"move by whole pixels", [](Scene& s) { s.shapes[0]->x += 7, s.shapes[0]->y -= 3; }},
      {"move by a fraction", [](Scene& s) { s.shapes[1]->x += 0.3, s.shapes[1]->y += 0.65; }},
      {"rotate", [](Scene& s) { s.shapes[2]->rotation += 17; }},
      {"scale", [](Scene& s) { s.shapes[3]->scaleX = 1.3; }},
      {"alpha", [](Scene& s) { s.shapes[4]->alpha = 0.4; }},
      {"group alpha", [](Scene& s) { s.group->alpha = 0.6; }},
      {"group alpha again", [](Scene& s) { s.group->alpha = 0.3; }},
      {"reorder to the back", [](Scene& s) { s.stage->setChildIndex(s.shapes[5].get(), 1); }},
      {"bring to front", [](Scene& s) { s.stage->bringToFront(s.shapes[0].get()); }},
      {"overlap two", [](Scene& s) { s.shapes[6]->x = s.shapes[7]->x - 30; }},
      {"swap their order only",
       [](Scene& s) {
         // Shape 6 lies just below shape 7 here, so taking its index puts 7 underneath. No
         // transform changes, and the order alone must cause the repaint.
         s.stage->setChildIndex(s.shapes[7].get(), s.stage->getChildIndex(s.shapes[6].get()));
       }},
      {"and back",
       [](Scene& s) {
         s.stage->setChildIndex(s.shapes[6].get(), s.stage->getChildIndex(s.shapes[7].get()));
       }},
      {"remove", [](Scene& s) { s.stage->removeChild(s.shapes[3].get()); }},
      {"add",
       [](Scene& s) {
         // After this only the stage holds the new circle. It goes in at index 3, so objects above
         // it must be drawn over it again.
         auto n = circleShape(0, 0, 50, 0x123456);
         n->x = 640.4;
         n->y = 300;
         s.stage->addChildAt(n, 3);
       }},
      {"hide a group", [](Scene& s) { s.group->visible = false; }},
      {"show it moved", [](Scene& s) { s.group->visible = true, s.group->x += 40.25; }},
      {"redraw a shape",
       [](Scene& s) {
         s.shapes[1]->graphics().clear();
         s.shapes[1]->graphics().beginFill(0x00FF00);
         s.shapes[1]->graphics().drawRoundRect(-40, -20, 80, 40, 10);
       }},
      {"change bitmap pixels",
       [](Scene& s) {
         // The same rectangle lies upright in one bitmap and turned by 30 degrees in the other, so
         // the areas to repaint differ in shape.
         s.data->fillRect({10, 10, 20, 10}, 0xFF000000);
       }},
      {"move the mask", [](Scene& s) { s.mask->x -= 25.5; }},
      {"resize the mask", [](Scene& s) { s.mask->scaleX = s.mask->scaleY = 1.4; }},
      {"unmask", [](Scene& s) { s.masked->setMask(nullptr); }},
      {"mask again", [](Scene& s) { s.masked->setMask(s.mask); }},
      {"drop the glow", [](Scene& s) { s.glowing->filters.clear(); }},
      {"glow a shape",
       [](Scene& s) {
         // The glow reaches past the shape's own outline, further sideways than up and down. The
         // repainted area has to grow with it or the rim would be missing.
         GlowFilter g;
         g.color = 0xFF0000;
         g.blurX = 8;
         g.blurY = 3;
         g.quality = 2;
         s.shapes[2]->filters = {g};
       }},
      {"change inside a cached subtree", [](Scene& s) { s.cachedChild->rotation += 25; }},
      {"move a cached subtree", [](Scene& s) { s.cached->x -= 60, s.cached->y += 10; }},
      {"stop caching", [](Scene& s) { s.cached->cacheAsBitmap = false; }},
      {"nested transform", [](Scene& s) { s.group->rotation = 12, s.group->scaleY = 0.8; }},
      {"replace an object",
       [](Scene& s) {
         s.stage->removeChild(s.shapes[0].get());
         // This lets go of the scene's last hold on the old shape. A new object may get the
         // address of a dead one, so a picture kept by address alone could turn up on the wrong
         // shape.
         s.shapes[0] = star(50, 0xFF00FF);
         s.shapes[0]->x = 500;
         s.shapes[0]->y = 200;
         s.stage->addChild(s.shapes[0]);
       }},
      {"move off stage", [](Scene& s) { s.shapes[4]->x = -200; }},
      {"straddle the edge", [](Scene& s) { s.shapes[5]->x = 1270.5, s.shapes[5]->y = 760; }},
  };
}

TEST(Retained, EveryFrameEqualsAFullRepaint) {
  Scene s;
  StageRenderer retained;
  StageRenderer reference(StageRenderer::Options{false});
  // Gives the renderer a frame to start from; without it the first change would be tested against
  // a full paint.
  retained.render(*s.stage);
  for (const Change& c : changes()) {
    c.apply(s);
    const PixelBuffer& got = retained.render(*s.stage);
    ASSERT_TRUE(test::picturesMatch(test::freshFrame(*s.stage), got, c.name)) << c.name;
    // The fresh frame comes from a renderer with no past, while this one has lived through the
    // same changes with the first option off. The checks are ASSERTs because later changes build
    // on this state.
    ASSERT_TRUE(test::picturesMatch(reference.render(*s.stage), got, c.name)) << c.name;
  }
}

TEST(Retained, RandomEditsStayEqualToAFullRepaint) {
  Scene s;
  StageRenderer retained;
  retained.render(*s.stage);
  // The fixed seed repeats the same edits on each run. The standard fixes what the generator
  // yields but not how the real distribution uses it, so another library may give other edits.
  std::mt19937 rng(20240611);
  // Gives 0 to n - 1, so n must be above 0.
  auto pick = [&](int n) { return int(rng() % unsigned(n)); };
  auto real = [&](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng);
  };
  for (int frame = 0; frame < 60; ++frame) {
    for (int k = 0, n = 1 + pick(3); k < n; ++k) {
      auto& kids = s.stage->children();
      // Skips index 0, the background. With 18 children pick(17) gives 0 to 16, hence 1 to 17;
      // none of the edits adds or removes a child, so the range holds throughout.
      DisplayObject& o = *kids[std::size_t(1 + pick(int(kids.size()) - 1))];
      switch (pick(6)) {
        case 0:
          o.x += real(-30, 30), o.y += real(-20, 20);
          break;
        case 1:
          o.rotation += real(-40, 40);
          break;
        case 2:
          o.alpha = real(0, 1);
          break;
        case 3:
          // Starts at 1 as well, so the background stays at the bottom and can't cover the scene.
          s.stage->setChildIndex(&o, 1 + pick(s.stage->numChildren() - 1));
          break;
        case 4:
          o.visible = !o.visible;
          break;
        case 5:
          // Set outright rather than multiplied, so that repeated picks can't shrink the object
          // away; position and rotation do add up.
          o.scaleX = real(0.5, 1.5);
          break;
      }
    }
    const PixelBuffer& got = retained.render(*s.stage);
    ASSERT_TRUE(
        test::picturesMatch(test::freshFrame(*s.stage), got, "random-" + std::to_string(frame)))
        << "frame " << frame;
  }
}

TEST(Retained, OnlyWhatChangedIsRepainted) {
  Scene s;
  StageRenderer r;
  r.render(*s.stage);
  // The first frame has nothing to reuse and paints all 983,040 pixels. The stats describe the
  // latest render only, so each check belongs to the render just before it.
  EXPECT_EQ(r.stats().repaintedPixels, 1280 * 768);
  r.render(*s.stage);
  EXPECT_EQ(r.stats().repaintedPixels, 0);
  EXPECT_EQ(r.stats().rastersMade, 0);
  // A whole-pixel move reuses the object's picture and repaints around it.
  s.shapes[2]->x += 5;
  r.render(*s.stage);
  EXPECT_EQ(r.stats().rastersMade, 0);
  EXPECT_GT(r.stats().repaintedPixels, 0);
  // The limit is 49,152 pixels. The circle has radius 38, so its old and new places together span
  // about 81 by 76, or 6,156.
  EXPECT_LT(r.stats().repaintedPixels, 1280 * 768 / 20);
  // A change of alpha alone draws nothing new either.
  s.group->alpha = 0.5;
  r.render(*s.stage);
  EXPECT_EQ(r.stats().rastersMade, 0);
  // A new angle turns the upright picture; coming back to an earlier transform finds its
  // picture.
  s.shapes[2]->rotation += 20;
  r.render(*s.stage);
  EXPECT_EQ(r.stats().rastersMade, 0);
  EXPECT_EQ(r.stats().rastersTurned, 1);
  // Whole numbers add and subtract exactly, so 22 + 20 - 20 is 22 again and the transform equals
  // the earlier one bit for bit. Fractions might miss it.
  s.shapes[2]->rotation -= 20;
  r.render(*s.stage);
  EXPECT_EQ(r.stats().rastersMade, 0);
  EXPECT_EQ(r.stats().rastersTurned, 0);
  // A small cut in a big masked layer repaints only around the cut.
  auto cover = rectShape(0, 0, 1280, 768, 0x884400);
  auto layerData = std::make_shared<BitmapData>(1280, 768, true, 0xFFFFFFFF);
  auto layer = std::make_shared<Bitmap>(layerData);
  s.stage->addChild(cover);
  cover->setMask(layer);
  // Takes the cost of the new full-stage cover in a frame of its own, so the next stats count the
  // cut alone.
  r.render(*s.stage);
  Shape brush;
  brush.graphics().beginFill(0);
  brush.graphics().drawCircle(600, 300, 40);
  layerData->draw(brush, {}, 1, BlendMode::Erase);
  r.render(*s.stage);
  // The cut is 80 pixels across, 6,400 in its square; the limit leaves about 10 more on each side.
  EXPECT_LE(r.stats().repaintedPixels, 100 * 100);
  EXPECT_TRUE(test::picturesMatch(test::freshFrame(*s.stage), r.frame(), "masked-cut"));
}

}  // namespace
}  // namespace rt

namespace rt {
namespace {

TEST(RetainedCache, ASmallBudgetKeepsLessAndDrawsTheSame) {
  // Two scenes get the same edits, so each renderer works on objects of its own and neither sees
  // the other's.
  Scene a, b;
  StageRenderer roomy;
  // The third option is the cache budget, here 1 MiB.
  StageRenderer tight(StageRenderer::Options{true, 0xFFFFFFFF, std::size_t(1) << 20});
  for (int frame = 0; frame < 24; ++frame) {
    for (Scene* s : {&a, &b})
      for (auto& sh : s->shapes) sh->rotation += 9;
    roomy.render(*a.stage);
    const PixelBuffer& got = tight.render(*b.stage);
    ASSERT_TRUE(test::picturesMatch(roomy.frame(), got, "tight-" + std::to_string(frame)));
  }
  EXPECT_LT(tight.stats().cacheBytes * 2, roomy.stats().cacheBytes);
}

TEST(RetainedCache, PicturesOfObjectsThatAreGoneAreDropped) {
  Scene s;
  StageRenderer r;
  r.render(*s.stage);
  std::size_t full = r.stats().cacheBytes;
  EXPECT_GT(full, 0u);
  // The stage is emptied first and the scene replaced next, so that neither holds the old objects
  // when the renderer runs again.
  s.stage->removeChildren();
  s = Scene{};  // the old objects die
  auto empty = std::make_shared<Stage>();
  r.render(*empty);
  // Pictures of dead objects go at the very next render, with no run of idle frames to wait for.
  EXPECT_EQ(r.stats().cacheBytes, 0u);
}

}  // namespace
}  // namespace rt

namespace rt {
namespace {

// A fading group whose children move (the loading screen's desserts bobbing while it fades out)
// is drawn again in place only around what moved, and stays the picture a fresh render draws.
TEST(RetainedLayer, MovingChildrenOfAFadingGroupRepaintOnlyAroundThem) {
  auto stage = std::make_shared<Stage>();
  stage->addChild(test::rectShape(0, 0, 1280, 768, 0x336699));
  auto screen = std::make_shared<Sprite>();
  screen->addChild(test::rectShape(0, 0, 1280, 768, 0xFFE3B8));
  auto left = test::circleShape(0, 0, 60, 0xEE4F79);
  auto right = test::circleShape(0, 0, 50, 0x8A5A44);
  left->x = 300, left->y = 300;
  right->x = 900, right->y = 320;
  screen->addChild(left);
  screen->addChild(right);
  // Below 1 from the start, so the first render already makes the group's layer. Twelve steps of
  // 0.05 bring it down to about 0.3; it never reaches 0 or 1, where a layer might not be needed.
  screen->alpha = 0.9;
  stage->addChild(screen);
  StageRenderer r;
  r.render(*stage);
  for (int frame = 0; frame < 12; ++frame) {
    screen->alpha -= 0.05;
    // Moves on every frame, by quarter and half pixels, so there is something to update in the
    // layer each time. The other circle moves by whole pixels on frames 0, 3, 6 and 9 only.
    left->y += frame % 2 ? 3.25 : -1.5;
    if (frame % 3 == 0) right->x += 7;
    // Puts the right circle below the left one. They lie far apart, so the new order alone changes
    // no pixel, but the layer must still come out right.
    if (frame == 8) screen->setChildIndex(right.get(), 1);
    const PixelBuffer& got = r.render(*stage);
    ASSERT_TRUE(
        test::picturesMatch(test::freshFrame(*stage), got, "fading-" + std::to_string(frame)))
        << frame;
    // None made and one updated shows that the layer from the first render is drawn over in place;
    // a layer built anew would match the picture too, but fail here.
    EXPECT_EQ(r.stats().layersMade, 0) << frame;
    EXPECT_EQ(r.stats().layersUpdated, 1) << frame;
  }
}

}  // namespace
}  // namespace rt
