/*
 * Checks the geometry and the tree of display objects: points and bounds carried between
 * coordinate spaces, box hits, child order, lookup by path and stage events. Transforms build up
 * from parent to child, so most geometry tests set up a small nested tree and compare results with
 * numbers worked out by hand. Tests of the child list and of paths need no Runtime, while those
 * that speak of the stage create one first.
 */
#include <gtest/gtest.h>

#include "runtime/core/container.hpp"
#include "runtime/core/runtime.hpp"
#include "support/box.hpp"

namespace rt {
namespace {

using test::box;

// Rotation goes through sine and cosine, so results are compared with a small tolerance instead of
// exactly.
void expectPoint(Point p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
}

TEST(Display, LocalToStageAndBackThroughNestedTransforms) {
  Runtime rt;
  auto outer = std::make_shared<Sprite>();
  auto inner = std::make_shared<Sprite>();
  outer->x = 100;
  outer->y = 50;
  outer->scaleX = 2;
  outer->scaleY = 2;
  inner->x = 10;
  inner->rotation = 90;
  rt.stage().addChild(outer);
  outer->addChild(inner);
  // (5, 0) in inner: rotated 90 degrees -> (0, 5), +10 x -> (10, 5), doubled -> (20, 10), moved.
  expectPoint(inner->localToGlobal({5, 0}), 120, 60);
  expectPoint(inner->globalToLocal({120, 60}), 5, 0);
}

TEST(Display, BoundsInAnySpaceAndSizeFromBounds) {
  Runtime rt;
  auto parent = std::make_shared<Sprite>();
  parent->x = 200;
  // Width and height come first, then the top left corner: the box spans -20..20 by -10..10 around
  // its registration point.
  auto child = box(40, 20, -20, -10);
  child->x = 30;
  child->scaleX = 2;
  parent->addChild(child);
  rt.stage().addChild(parent);
  // Doubled in x and moved by 30, the box spans -10..70 in its parent, hence a width of 80. A null
  // space means the stage, which adds the parent's 200.
  EXPECT_EQ(child->getBounds(parent.get()), (Rect{-10, -10, 80, 20}));
  EXPECT_EQ(child->getBounds(nullptr), (Rect{190, -10, 80, 20}));
  // Seen from the child, its own scale and position cancel out and its plain box is left.
  EXPECT_EQ(parent->getBounds(child.get()), (Rect{-20, -10, 40, 20}));
  EXPECT_DOUBLE_EQ(child->width(), 80);
  // The width is set through the scale: the content is 40 wide, so 120 needs a scale of 3.
  child->setWidth(120);
  EXPECT_DOUBLE_EQ(child->scaleX, 3);
  child->rotation = 90;
  // After a quarter turn the height of 20 lies along x, and scaleX no longer affects the width.
  EXPECT_NEAR(child->width(), 20, 1e-9);
  // Hidden children do not count in their parent's bounds.
  auto far = box(10, 10);
  // If it counted, the right edge would be at 200 + 1000 + 10 = 1210.
  far->x = 1000;
  far->visible = false;
  parent->addChild(far);
  EXPECT_LT(parent->getBounds(nullptr).right(), 1000);
}

TEST(Display, HitTestObjectComparesStageBoundingBoxes) {
  Runtime rt;
  auto a = box(100, 100);
  auto b = box(50, 50);
  rt.stage().addChild(a);
  rt.stage().addChild(b);
  // Boxes that merely touch do not hit: at x = 100 or x = -50 they share an edge, while at -49
  // they overlap by one unit.
  struct Case {
    double bx, by;
    bool hit;
  } cases[] = {{10, 10, true}, {99, 99, true}, {100, 0, false}, {-50, 0, false}, {-49, -49, true}};
  for (auto c : cases) {
    b->x = c.bx;
    b->y = c.by;
    EXPECT_EQ(a->hitTestObject(*b), c.hit) << c.bx << "," << c.by;
  }
  // Rotation widens the box in stage space.
  b->x = -100;
  b->y = 100;
  EXPECT_FALSE(a->hitTestObject(*b));
  // The turned square's box spans about -70.7..70.7 by 0..141.4 and so reaches b at -100..-50 by
  // 100..150. The two drawn shapes still do not touch, since at y = 100 the square is only about
  // 41.4 wide to each side.
  a->rotation = 45;
  EXPECT_TRUE(a->hitTestObject(*b));
}

TEST(Display, ChildListOperations) {
  auto c = std::make_shared<Sprite>();
  auto a = box(1, 1), b = box(1, 1), d = box(1, 1);
  a->name = "a";
  b->name = "b";
  d->name = "d";
  c->addChild(a);
  c->addChild(b);
  c->addChildAt(d, 0);
  EXPECT_EQ(c->getChildAt(0), d);
  // From bottom to top the list goes from d, a, b to a, b, d; bringToFront then makes it b, d, a,
  // and adding b again d, a, b.
  c->setChildIndex(d.get(), 2);
  EXPECT_EQ(c->getChildIndex(d.get()), 2);
  c->bringToFront(a.get());
  EXPECT_EQ(c->getChildAt(2), a);
  c->addChild(b);  // re-adding moves it to the top, never duplicates
  EXPECT_EQ(c->numChildren(), 3);
  EXPECT_EQ(c->getChildAt(2), b);
  EXPECT_EQ(c->getChildByName("d"), d);
  auto other = std::make_shared<Sprite>();
  other->addChild(d);  // moves between parents
  EXPECT_EQ(c->numChildren(), 2);
  EXPECT_EQ(d->parent(), other.get());
  // Asking a container to remove a child that now belongs to another returns null and leaves that
  // other parent alone.
  EXPECT_EQ(c->removeChild(d.get()), nullptr);
  EXPECT_TRUE(c->contains(a.get()));
  EXPECT_FALSE(c->contains(d.get()));
}

TEST(Display, FindsDescendantsByDottedPath) {
  auto caketoy = std::make_shared<Sprite>();
  auto toy = std::make_shared<Sprite>();
  auto item = std::make_shared<Sprite>();
  toy->name = "toy";
  item->name = "item";
  caketoy->addChild(toy);
  toy->addChild(item);
  EXPECT_EQ(caketoy->find("toy.item"), item);
  EXPECT_EQ(caketoy->find("toy.nothing"), nullptr);
  // The path has to match to its end; a partial match does not return the item.
  EXPECT_EQ(caketoy->find("toy.item.deeper"), nullptr);
}

TEST(Display, StageEventsReachEveryDescendant) {
  Runtime rt;
  auto parent = std::make_shared<Sprite>();
  auto child = std::make_shared<Sprite>();
  parent->addChild(child);
  int added = 0, removed = 0;
  // The listeners sit on the child while only its parent is added and removed, so the events have
  // to travel down the subtree.
  child->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { ++added; });
  child->addEventListener(Event::REMOVED_FROM_STAGE, [&](Event&) { ++removed; });
  rt.stage().addChild(parent);
  rt.stage().removeChild(parent.get());
  EXPECT_EQ(added, 1);
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(child->stage(), nullptr);
}

}  // namespace
}  // namespace rt
