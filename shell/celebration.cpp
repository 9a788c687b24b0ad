/*
 * Draws a short burst of stars and a jumping cake, all from vector shapes, and removes it when its
 * time is up. show puts the clip into the parent and then starts play, which sets up every tween
 * at once with start delays instead of chaining them. The big form has more stars, a larger cake,
 * a second jump and a longer run. All times must fit inside SECONDS or BIG_SECONDS, because
 * removal runs on its own timer.
 */
#include "shell/celebration.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/core/runtime.hpp"
#include "runtime/gfx/shape.hpp"

namespace sf {
namespace {

constexpr double kPi = 3.14159265358979;
constexpr std::uint32_t kBrown = 0x5A3A2E;
constexpr std::uint32_t kColours[] = {0xF4DE28, 0xFF6F91, 0x7ED9B5, 0x8FB8FF, 0xFFB347};

// Ten points, 36 degrees apart from the top, alternate between the full radius and 0.45 of it; r
// 22 gives inner points at 9.9.
std::vector<rt::Point> star(double r) {
  std::vector<rt::Point> pts;
  for (int k = 0; k < 10; ++k) {
    const double a = -kPi / 2 + k * kPi / 5, rr = k % 2 ? r * 0.45 : r;
    pts.push_back({rr * std::cos(a), rr * std::sin(a)});
  }
  return pts;
}

// The cake: two tiers with pink frosting, a cherry, a smiling face and raised arms.
rt::ShapePtr cake() {
  auto s = std::make_shared<rt::Shape>();
  auto& g = s->graphics();
  // Later shapes cover earlier ones. The arms start at x 70 either side, inside the lower tier
  // that reaches x 80, so the tier hides their ends.
  g.lineStyle(6, kBrown);
  g.moveTo(-70, 10);  // arms up, cheering
  g.lineTo(-118, -46);
  g.moveTo(70, 10);
  g.lineTo(118, -46);
  g.beginFill(0xFFF8E7);
  g.drawCircle(-122, -52, 13);
  g.drawCircle(122, -52, 13);
  g.endFill();
  g.beginFill(0xE8A862);
  g.drawRoundRect(-80, -10, 160, 90, 18);
  g.endFill();
  g.beginFill(0xFFD0DD);
  g.drawRoundRect(-55, -70, 110, 66, 16);
  g.endFill();
  g.beginFill(0xFF6F91);
  g.drawRoundRect(-84, -16, 168, 26, 13);
  g.drawRoundRect(-58, -76, 116, 22, 11);
  g.endFill();
  g.beginFill(0xE0203C);
  g.drawCircle(0, -92, 15);
  g.endFill();
  g.beginFill(kBrown);
  g.drawCircle(-26, 30, 7);
  g.drawCircle(26, 30, 7);
  g.endFill();
  g.lineStyle(5, kBrown);
  g.moveTo(-22, 48);  // a wide smile
  g.quadTo(0, 70, 22, 48);
  return s;
}

}  // namespace

std::shared_ptr<Celebration> Celebration::show(rt::DisplayObjectContainer& parent, int index,
                                               bool big) {
  auto c = std::make_shared<Celebration>(big);
  parent.addChildAt(c, std::clamp(index, 0, parent.numChildren()));
  // play needs a shared owner for weak_from_this, so it runs here and not in the constructor.
  c->play();
  return c;
}

Celebration::Celebration(bool big) : big_(big) {
  name = NAME;
  mouseEnabled = false;
  mouseChildren = false;
}

void Celebration::play() {
  auto* r = rt::Runtime::current();
  auto& tw = r->tweens();
  const double cx = 640, cy = 384, seconds = big_ ? BIG_SECONDS : SECONDS;
  const int sparkles = big_ ? 28 : 14;
  for (int i = 0; i < sparkles; ++i) {
    auto s = std::make_shared<rt::Shape>();
    s->graphics().lineStyle(3, 0xFFFFFF, 0.9);
    s->graphics().beginFill(kColours[i % 5]);
    s->graphics().drawPolygon(star(big_ && i % 2 ? 30 : 22));
    s->graphics().endFill();
    s->x = cx;
    s->y = cy;
    s->scaleX = s->scaleY = 0.3;
    addChild(s);
    // Stars share the circle evenly, odd ones turned by 0.2 radians, at three distances. In the
    // small form star 1 of 14 has angle 0.65 and distance 290, so it ends near (871, 524); the 0.8
    // flattens the ring.
    const double a = 2 * kPi * i / sparkles + (i % 2) * 0.2;
    const double dist = (big_ ? 330 : 250) + 40 * (i % 3);
    tw.to(s, seconds * 0.6,
          {{"x", cx + dist * std::cos(a)},
           {"y", cy + dist * 0.8 * std::sin(a)},
           {"scaleX", 1},
           {"scaleY", 1},
           {"rotation", 90}},
          {0, rt::Ease::QuadOut, {}});
    // The fade starts when the flight ends and is over at 95% of the run, just before the removal.
    tw.to(s, seconds * 0.35, {{"alpha", 0}}, {seconds * 0.6, rt::Ease::Linear, {}});
  }
  auto figure = std::make_shared<rt::Sprite>();
  figure->addChild(cake());
  figure->x = cx;
  figure->y = cy + 40;
  figure->scaleX = figure->scaleY = 0.2;
  addChild(figure);
  const double grow = big_ ? 1.5 : 1.1;
  tw.to(figure, 0.3, {{"scaleX", grow}, {"scaleY", grow}, {"y", cy - 10}},
        {0, rt::Ease::BackOut, {}});
  // A jump (two, for a recipe), then it fades.
  tw.to(figure, 0.2, {{"y", cy - 70}}, {0.3, rt::Ease::QuadOut, {}});
  // Each y tween starts once the one before has ended (0.3, 0.5, then 0.75 and 0.95 s), so no two
  // move the cake at the same time.
  tw.to(figure, 0.2, {{"y", cy - 10}}, {0.5, rt::Ease::QuadIn, {}});
  if (big_) {
    tw.to(figure, 0.2, {{"y", cy - 80}, {"rotation", -8}}, {0.75, rt::Ease::QuadOut, {}});
    tw.to(figure, 0.2, {{"y", cy - 10}, {"rotation", 0}}, {0.95, rt::Ease::QuadIn, {}});
  }
  tw.to(figure, 0.2, {{"alpha", 0}}, {seconds - 0.2, rt::Ease::Linear, {}});
  // The timer holds only a weak pointer, so it does not keep the clip alive and does nothing if
  // the clip has already gone.
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  r->timers().delay(seconds * 1000, [self] {
    if (auto me = self.lock())
      if (auto* p = me->parent()) p->removeChild(me.get());
  });
}

}  // namespace sf
