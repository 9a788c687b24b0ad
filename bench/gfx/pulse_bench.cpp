// The title and the recipe choice while they idle: two desserts bob (a looping scale tween),
// two recipe cards tilted 3 degrees either way bob with the dessert on them, over the
// 60-object scene that keeps the game's budget full. Marked as a scale tween (range 1) the
// desserts' new scales are blits of one kept upright picture; unmarked (range 0) every new
// scale is drawn again, as it is for any object whose scale code changes.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench_scene.hpp"
#include "runtime/gfx/stage_renderer.hpp"

namespace sfbench {
namespace {

// A dessert's worth of drawing: a plate, a cake with stripes and a crown of cream.
std::shared_ptr<rt::Shape> dessert() {
  auto s = std::make_shared<rt::Shape>();
  rt::Graphics& g = s->graphics();
  g.lineStyle(4, 0x5A3A2E);
  g.beginFill(0xEAF4FF);
  g.drawEllipse(-150, 70, 300, 50);
  g.endFill();
  g.beginFill(
      rt::LinearGradient{{-115, 0}, {115, 0}, {{0, 0xF7A8C0}, {0.5, 0xFFD6E2}, {1, 0xE890A8}}});
  g.drawRoundRect(-115, -40, 230, 140, 30);
  g.endFill();
  for (int i = 0; i < 3; ++i) {
    g.beginFill(0xFFF3D6);
    g.drawRect(-113, -10 + 35 * i, 226, 14);
    g.endFill();
  }
  for (int i = 0; i < 5; ++i) {
    g.beginFill(rt::RadialGradient{
        {-60.0 + 30 * i, -52}, 22, {{0, 0xFFFFFF}, {1, 0xF0E4D0}}, std::nullopt});
    g.drawCircle(-60 + 30 * i, -50, 18);
    g.drawCircle(-60 + 30 * i, -66, 11);
    g.endFill();
  }
  return s;
}

struct Bob {
  std::shared_ptr<rt::Sprite> holder;
  double scale;
};

void BM_TitleAndRecipeChoiceIdling(benchmark::State& state) {
  Scene sc = makeScene();
  std::vector<Bob> bobs;
  auto add = [&](rt::DisplayObjectContainer& parent, double x, double y, double scale) {
    auto holder = std::make_shared<rt::Sprite>();
    holder->scaleTweened = state.range(0) == 1;
    holder->x = x;
    holder->y = y;
    holder->scaleX = holder->scaleY = scale;
    holder->addChild(dessert());
    parent.addChild(holder);
    bobs.push_back({holder, scale});
  };
  add(*sc.stage, 290, 470, 0.95);
  add(*sc.stage, 990, 470, 0.95);
  for (double turn : {-3.0, 3.0}) {
    auto card = std::make_shared<rt::Sprite>();
    card->x = 640 + 100 * turn;
    card->y = 300;
    card->rotation = turn;
    sc.stage->addChild(card);
    add(*card, 0, 0, 0.98);
  }
  rt::StageRenderer r;
  r.render(*sc.stage);
  FrameTimes t;
  int frame = 0;
  FrameClock clock;
  double drawn = 0;
  for (auto _ : state) {
    ++frame;
    // The art's bob: scaleY 1 to 1.02 and back over 60 frames, eased.
    const double u = (1 - std::cos(2 * M_PI * (frame % 60) / 60.0)) / 2;
    clock.start();
    for (Bob& b : bobs) b.holder->scaleY = b.scale * (1 + 0.02 * u);
    benchmark::DoNotOptimize(r.render(*sc.stage).argb.data());
    t.ms.push_back(clock.stopMs());
    drawn += r.stats().rastersMade;
  }
  state.counters["median_ms"] = t.median();
  state.counters["p90_ms"] = t.p90();
  state.counters["drawn_per_frame"] = drawn / double(frame);
  state.counters["cache_MB"] = double(r.stats().cacheBytes) / (1 << 20);
}
BENCHMARK(BM_TitleAndRecipeChoiceIdling)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sfbench
