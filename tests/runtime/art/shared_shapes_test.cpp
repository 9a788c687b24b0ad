// Every instance of a shape symbol shows one drawing, and so one picture.
#include <gtest/gtest.h>

#include "art_folder.hpp"
#include "runtime/core/stage.hpp"
#include "runtime/gfx/shape.hpp"
#include "runtime/gfx/stage_renderer.hpp"

namespace rt::art {
namespace {

TEST(SharedShapes, InstancesOfASymbolShareItsDrawing) {
  test::ArtFolder folder;
  folder.write("stripes.art", R"({
    Stripe: {kind: "shape", draw: [{rect: [0, 0, 300, 20], fill: "#FFCC00"}]},
    Stripes: {kind: "sprite", children: [
      {symbol: "Stripe", name: "s1"}, {symbol: "Stripe", name: "s2", y: 40},
      {symbol: "Stripe", name: "s3", y: 80},
    ]},
  })");
  Library lib;
  folder.loadInto(lib);
  auto stage = std::make_shared<Stage>();
  auto stripes = std::dynamic_pointer_cast<Sprite>(lib.make("Stripes"));
  stage->addChild(stripes);
  StageRenderer r;
  r.render(*stage);
  EXPECT_EQ(r.stats().rastersMade, 1);

  // Shown again as a new instance: nothing to draw.
  stage->removeChildren();
  stripes = nullptr;
  auto again = lib.make("Stripes");
  again->x = 500;
  stage->addChild(again);
  r.render(*stage);
  EXPECT_EQ(r.stats().rastersMade, 0);

  // Drawing into one instance changes neither the others nor later instances.
  auto* s1 = dynamic_cast<Shape*>(static_cast<Sprite&>(*again).getChildByName("s1").get());
  ASSERT_NE(s1, nullptr);
  s1->graphics().beginFill(0x0000FF);
  s1->graphics().drawCircle(0, 0, 50);
  EXPECT_EQ(s1->contentBounds(), (Rect{-50, -50, 350, 100}));
  auto fresh = std::dynamic_pointer_cast<Shape>(lib.make("Stripe"));
  EXPECT_EQ(fresh->contentBounds(), (Rect{0, 0, 300, 20}));
  EXPECT_NE(fresh->sharedContent(), s1->sharedContent());
  r.render(*stage);
  EXPECT_EQ(r.stats().rastersMade, 1);
}

}  // namespace
}  // namespace rt::art
