// What kept pictures save, per frame:
//   a full-stage curtain falling at fractional speeds after it fell once: <= 2 ms median and no
//   picture drawn (one picture on whole pixels, kept while parked above the stage);
//   a screen of 15 copies of one stripe made again as new objects: one picture drawn, not 15.
#include <benchmark/benchmark.h>

#include "bench_scene.hpp"
#include "runtime/gfx/stage_renderer.hpp"

namespace sfbench {
namespace {

std::shared_ptr<rt::Shape> curtain() {
  auto s = std::make_shared<rt::Shape>();
  auto& g = s->graphics();
  g.beginFill(rt::LinearGradient{{0, 0}, {0, 1600}, {{0, 0xF7C6D9}, {1, 0xC0487A}}});
  g.drawRoundRect(-726, -800, 1452, 1600, 60);
  g.endFill();
  for (int i = 0; i < 12; ++i) {
    g.beginFill(rt::RadialGradient{
        {-600.0 + 110 * i, 700}, 70, {{0, 0xFFFFFF}, {1, 0xE07AA5}}, std::nullopt});
    g.drawCircle(-600 + 110 * i, 700, 70);
    g.endFill();
  }
  return s;
}

void BM_CurtainFallsAgain(benchmark::State& state) {
  Scene sc = makeScene(20);
  auto c = curtain();
  sc.stage->addChild(c);
  rt::StageRenderer r;
  // Down and up once, then parked above the stage for longer than pictures of unseen objects
  // are kept.
  auto fall = [&](int frame) {
    c->x = 640.3;
    c->y = -820 + (frame % 60) * 20.37;
  };
  for (int f = 0; f < 60; ++f) fall(f), r.render(*sc.stage);
  c->y = -1646;
  for (int f = 0; f < 400; ++f) r.render(*sc.stage);
  FrameTimes t;
  FrameClock clock;
  int frame = 0, drawn = 0;
  for (auto _ : state) {
    fall(frame++);
    clock.start();
    benchmark::DoNotOptimize(r.render(*sc.stage).argb.data());
    t.ms.push_back(clock.stopMs());
    drawn += r.stats().rastersMade;
  }
  state.counters["median_ms"] = t.median();
  state.counters["p90_ms"] = t.p90();
  state.counters["pictures_drawn"] = drawn;
}
BENCHMARK(BM_CurtainFallsAgain)->Iterations(120)->Unit(benchmark::kMillisecond);

void BM_ScreenOfCopiesMadeAgain(benchmark::State& state) {
  auto stripe = std::make_shared<rt::Shape>();
  stripe->graphics().beginFill(
      rt::LinearGradient{{0, 0}, {902, 0}, {{0, 0xFFE9A8}, {1, 0xF4B860}}});
  stripe->graphics().drawRoundRect(0, 0, 902, 162, 40);
  auto stage = std::make_shared<rt::Stage>();
  rt::StageRenderer r;
  FrameTimes t;
  FrameClock clock;
  int drawn = 0;
  for (auto _ : state) {
    stage->removeChildren();
    for (int i = 0; i < 15; ++i) {
      auto s = std::make_shared<rt::Shape>();
      s->graphics() = stripe->graphics();
      s->x = 190;
      s->y = -60 + 60 * i;
      stage->addChild(s);
    }
    clock.start();
    benchmark::DoNotOptimize(r.render(*stage).argb.data());
    t.ms.push_back(clock.stopMs());
    drawn += r.stats().rastersMade;
  }
  state.counters["median_ms"] = t.median();
  state.counters["pictures_drawn"] = drawn;
}
BENCHMARK(BM_ScreenOfCopiesMadeAgain)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sfbench
