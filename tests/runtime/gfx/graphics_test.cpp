/*
 * Checks vector drawings in three ways: the bounds they report, the points they count as hit, and
 * the pixels they paint. Drawings are tested on their own first, then through shapes, where
 * changing the drawing must raise the shape's content version, and last on a stage, where exact
 * hits decide which object takes a press.
 */
#include <gtest/gtest.h>

#include "fixtures.hpp"
#include "pixel_compare.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/gfx/graphics.hpp"
#include "runtime/gfx/shape.hpp"

namespace rt {
namespace {

using test::alphaOf;
using test::blueOf;
using test::greenOf;
using test::redOf;

// Compares within a tolerance, since bounds of curves may be slightly off; the circle and ellipse
// cases pass a wider 0.01.
void expectRect(const Rect& r, double x, double y, double w, double h, double tol = 1e-3) {
  EXPECT_NEAR(r.x, x, tol);
  EXPECT_NEAR(r.y, y, tol);
  EXPECT_NEAR(r.width, w, tol);
  EXPECT_NEAR(r.height, h, tol);
}

TEST(Graphics, BoundsCoverFillsAndHalfTheStroke) {
  Graphics g;
  EXPECT_TRUE(g.bounds().isEmpty());
  g.beginFill(0xFF0000);
  g.drawRect(10, 20, 30, 40);
  expectRect(g.bounds(), 10, 20, 30, 40);
  g.drawCircle(100, 100, 10);
  // The rectangle spans x 10 to 40 and y 20 to 60, the circle 90 to 110 on both axes; together
  // they run from (10, 20) to (110, 110).
  expectRect(g.bounds(), 10, 20, 100, 90, 0.01);

  Graphics stroked;
  stroked.lineStyle(4, 0x000000);
  stroked.drawRect(0, 0, 10, 10);
  // A line of width 4 reaches 2 to each side of its path, so 0 to 10 becomes -2 to 12.
  expectRect(stroked.bounds(), -2, -2, 14, 14);

  Graphics ellipse;
  ellipse.beginFill(0);
  // Takes the corner and size of the box around the ellipse, not its centre and radii.
  ellipse.drawEllipse(5, 5, 40, 20);
  expectRect(ellipse.bounds(), 5, 5, 40, 20, 0.01);
}

TEST(Graphics, PathsWithoutFillOrLineDrawNothing) {
  Graphics g;
  g.moveTo(0, 0);
  g.lineTo(50, 50);
  EXPECT_TRUE(g.bounds().isEmpty());
  EXPECT_FALSE(g.hitTest({25, 25}));
}

struct HitCase {
  const char* what;
  Point p;
  bool hit;
};

TEST(Graphics, HitsAreExactInsideTheFilledGeometry) {
  Graphics circle;
  circle.beginFill(0x00FF00);
  circle.drawCircle(50, 50, 20);
  // Even-odd: the inner circle cuts a hole.
  Graphics donut;
  // The hole at (50, 50) lies within both circles, an even count, so it is empty. (50, 35) is 15
  // from the centre, inside the outer circle only.
  donut.beginFill(SolidFill{0x0000FF, 1}, FillRule::EvenOdd);
  donut.drawCircle(50, 50, 20);
  donut.drawCircle(50, 50, 10);
  // Non-zero: overlapping circles stay filled where they overlap.
  Graphics pair;
  pair.beginFill(0x0000FF);
  // These two circles overlap between x = 45 and x = 55 on the row through their centres.
  pair.drawCircle(40, 50, 15);
  pair.drawCircle(60, 50, 15);
  Graphics round;
  round.beginFill(0);
  round.drawRoundRect(0, 0, 100, 50, 20);
  Graphics tri;
  tri.beginFill(0);
  tri.drawPolygon({{0, 0}, {100, 0}, {0, 100}});
  Graphics line;
  line.lineStyle(6, 0);
  line.moveTo(0, 50);
  line.lineTo(100, 50);

  // Holds a reference to the drawing, so the drawings above must outlive the groups.
  struct Group {
    const Graphics& g;
    std::vector<HitCase> cases;
  };
  // The circle's corner point (32, 32) is inside its box but about 25.5 from the centre, past the
  // radius of 20. The line is 6 wide, so a point 2 away hits and one 5 away misses.
  std::vector<Group> groups = {
      {circle,
       {{"centre", {50, 50}, true},
        {"just inside the edge", {50, 31}, true},
        {"bounding-box corner", {32, 32}, false},
        {"outside", {80, 50}, false}}},
      {donut, {{"hole", {50, 50}, false}, {"ring", {50, 35}, true}}},
      {pair, {{"overlap", {50, 50}, true}, {"left only", {30, 50}, true}}},
      {round, {{"rounded corner", {1, 1}, false}, {"edge middle", {50, 1}, true}}},
      {tri, {{"inside", {20, 20}, true}, {"beyond the diagonal", {60, 60}, false}}},
      {line, {{"on the line", {50, 52}, true}, {"beside the line", {50, 55}, false}}},
  };
  for (const Group& grp : groups)
    for (const HitCase& c : grp.cases) EXPECT_EQ(grp.g.hitTest(c.p), c.hit) << c.what;
}

TEST(Graphics, ANewLineStyleContinuesFromThePen) {
  Graphics g;
  g.lineStyle(2, 0xFF0000);
  g.moveTo(0, 0);
  g.lineTo(10, 0);
  g.lineStyle(2, 0x0000FF);
  // No moveTo after the new style: the line must run from (10, 0) down to (10, 10). A pen sent
  // back to the origin would draw a diagonal through (5, 5) instead.
  g.lineTo(10, 10);
  EXPECT_TRUE(g.hitTest({10, 5}));
  EXPECT_FALSE(g.hitTest({5, 5}));
}

TEST(Graphics, DrawingThroughAShapeRedrawsIt) {
  Shape s;
  auto v0 = s.contentVersion();
  s.graphics().beginFill(0xFF0000);
  s.graphics().drawRect(0, 0, 10, 10);
  auto v1 = s.contentVersion();
  EXPECT_GT(v1, v0);
  (void)s.contentBounds();
  (void)s.contentHit({1, 1});
  // Asking for bounds or hits is only reading and must not cause a redraw.
  EXPECT_EQ(s.contentVersion(), v1);
  s.graphics().clear();
  EXPECT_GT(s.contentVersion(), v1);
  EXPECT_TRUE(s.contentBounds().isEmpty());
  // A copied drawing belongs to nobody until assigned.
  Graphics copy = s.graphics();
  copy.drawRect(0, 0, 5, 5);
  // Read after the copy has been drawn on, so the rise below comes from the assignment alone.
  auto v2 = s.contentVersion();
  s.graphics() = copy;
  EXPECT_GT(s.contentVersion(), v2);
}

TEST(Graphics, FillsPaintTheirColours) {
  auto solid = test::rectShape(0, 0, 20, 20, 0x336699);
  auto half = test::rectShape(0, 0, 20, 20, 0xFF0000, 0.5);
  PixelBuffer a = test::picture(*solid, 20, 20), b = test::picture(*half, 20, 20);
  EXPECT_EQ(a.at(10, 10), 0xFF336699u);
  EXPECT_NEAR(alphaOf(b.at(10, 10)), 128, 1);
  EXPECT_NEAR(redOf(b.at(10, 10)), 128, 1);  // premultiplied

  Shape linear;
  linear.graphics().beginFill(LinearGradient{{0, 0}, {100, 0}, {{0, 0xFF0000}, {1, 0x0000FF}}});
  linear.graphics().drawRect(0, 0, 100, 10);
  PixelBuffer l = test::picture(linear, 100, 10);
  EXPECT_GT(redOf(l.at(1, 5)), 240);
  EXPECT_GT(blueOf(l.at(98, 5)), 240);
  // The centre of pixel 50 is just past the middle of the gradient, so red and blue are both near
  // half.
  EXPECT_NEAR(redOf(l.at(50, 5)), 127, 4);
  EXPECT_NEAR(blueOf(l.at(50, 5)), 127, 4);

  Shape radial;
  radial.graphics().beginFill(
      RadialGradient{{50, 50}, 40, {{0, 0xFFFFFF}, {1, 0x00FF00}}, std::nullopt});
  radial.graphics().drawRect(0, 0, 100, 100);
  PixelBuffer r = test::picture(radial, 100, 100);
  EXPECT_GT(redOf(r.at(50, 50)), 245);
  // Beyond the radius the last colour goes on.
  EXPECT_EQ(r.at(2, 2), 0xFF00FF00u);
  EXPECT_EQ(greenOf(r.at(95, 50)), 255);
}

TEST(Graphics, StrokesPaintAroundThePath) {
  Shape s;
  s.graphics().lineStyle(4, 0x000000);
  s.graphics().drawRect(10, 10, 20, 20);
  PixelBuffer p = test::picture(s, 40, 40);
  // The 4-wide stroke on the edge at x = 10 covers 8 to 12, so pixel 10 is solid and pixel 5 is
  // clear.
  EXPECT_EQ(alphaOf(p.at(10, 20)), 255);
  EXPECT_EQ(alphaOf(p.at(20, 20)), 0);  // no fill
  EXPECT_EQ(alphaOf(p.at(5, 20)), 0);
}

TEST(ShapeHits, PressesOnAShapeAreExact) {
  Runtime rt;
  auto button = test::circleShape(0, 0, 40, 0xFF8800);
  button->x = 200;
  button->y = 200;
  button->scaleX = 2;
  rt.stage().addChild(button);
  EXPECT_EQ(rt.stage().pointerTarget({200, 200}), button.get());
  EXPECT_EQ(rt.stage().pointerTarget({275, 200}), button.get());  // scaled 2x along x
  // Inside the bounding box, outside the ellipse: the stage takes it.
  EXPECT_EQ(rt.stage().pointerTarget({272, 235}), &rt.stage());
  // With false the bounding box decides, with true the drawn shape does.
  EXPECT_TRUE(button->hitTestPoint(272, 235, false));
  EXPECT_FALSE(button->hitTestPoint(272, 235, true));
}

TEST(ShapeHits, AnInputBlockerCatchesPresses) {
  Runtime rt;
  auto button = test::circleShape(100, 100, 40, 0xFF8800);
  rt.stage().addChild(button);
  // Drawn with a fill of alpha 0, like a blocker in the art: invisible, still pressable.
  auto blocker = test::rectShape(0, 0, 1280, 768, 0x000000, 0);
  blocker->name = "stop_mc";
  rt.stage().addChild(blocker);
  EXPECT_EQ(rt.stage().pointerTarget({100, 100}), blocker.get());
  EXPECT_EQ(rt.stage().pointerTarget({1000, 700}), blocker.get());
  blocker->visible = false;
  EXPECT_EQ(rt.stage().pointerTarget({100, 100}), button.get());
  // Nothing of it is drawn.
  blocker->visible = true;
  // Kept by value and compared with a frame from a new renderer, so nothing held over from the
  // first drawing can hide a difference.
  PixelBuffer with = test::freshFrame(rt.stage());
  blocker->visible = false;
  EXPECT_TRUE(test::picturesMatch(test::freshFrame(rt.stage()), with, "blocker-invisible"));
}

}  // namespace
}  // namespace rt
