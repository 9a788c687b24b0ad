// One brush step of the spreading, from the pointer's move to the renderer's update, by the
// number of circles already wiped: goal <= 0.2 ms each, the same at 1, 100 and 1000 circles.
// The scene is a level's: a background with 20 objects, the dessert's cover over a bowl-sized
// area masked by the full-stage erase layer, six zones and the tool following the pointer.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench_scene.hpp"
#include "runtime/core/input.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/gfx/stage_renderer.hpp"

namespace sfbench {
namespace {

// Back and forth over the cover, some 10 to 25 units per move.
rt::Point strokeAt(int i) {
  return {640 + 280 * std::sin(i * 0.06), 430 + 170 * std::sin(i * 0.047)};
}

void BM_BrushStep(benchmark::State& state) {
  rt::Runtime runtime;
  Scene sc = makeScene(20, runtime.stagePtr());
  MaskedLayer m = addMaskedLayer(sc, {340, 240, 600, 380});
  // The level hears moves on the stage and brushes those over the cover.
  runtime.stage().addEventListener(rt::MouseEvent::MOUSE_MOVE, [&](rt::Event& ev) {
    auto& e = static_cast<rt::MouseEvent&>(ev);
    if (m.cover->getBounds(&runtime.stage()).contains({e.stageX, e.stageY}))
      m.brushAt(e.stageX, e.stageY);
  });
  const int circles = int(state.range(0));
  for (int i = 0; i < circles; ++i) m.erase->wipe(strokeAt(i), 40);
  rt::StageRenderer r;
  r.render(runtime.stage());
  FrameTimes t;
  FrameClock clock;
  int i = circles;
  for (auto _ : state) {
    clock.start();
    runtime.input().pointerMove(strokeAt(i++));
    benchmark::DoNotOptimize(r.render(runtime.stage()).argb.data());
    t.ms.push_back(clock.stopMs());
  }
  state.counters["median_ms"] = t.median();
  state.counters["p90_ms"] = t.p90();
  state.counters["circles"] = m.erase->wipes();
}
BENCHMARK(BM_BrushStep)
    ->Arg(1)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(1000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sfbench
