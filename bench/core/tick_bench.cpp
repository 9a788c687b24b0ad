// One headless tick of a busy scene: 500 display objects (a quarter of them playing animated
// sprites), 50 running tweens and 20 timers, no drawing.
#include <benchmark/benchmark.h>

#include "runtime/core/animated_sprite.hpp"
#include "runtime/core/runtime.hpp"

namespace {

void BM_HeadlessTick(benchmark::State& state) {
  rt::Runtime rt;
  std::vector<std::shared_ptr<rt::DisplayObject>> objects;
  // Each group holds 19 children and counts itself, so 25 groups make 500 objects.
  for (int g = 0; g < 25; ++g) {
    auto group = std::make_shared<rt::Sprite>();
    rt.stage().addChild(group);
    for (int i = 0; i < 19; ++i) {
      std::shared_ptr<rt::DisplayObject> o;
      // True for i = 0, 4, 8, 12 and 16: five clips a group, 125 in all.
      if (i % 4 == 0) {
        auto clip = std::make_shared<rt::AnimatedSprite>();
        clip->setTotalFrames(30);
        clip->addFrameScript(15, [] {});
        o = clip;
      } else {
        o = std::make_shared<rt::Sprite>();
      }
      o->x = i * 10;
      group->addChild(o);
      objects.push_back(o);
    }
    objects.push_back(group);
  }
  int fired = 0;
  for (int i = 0; i < 20; ++i) rt.timers().interval(100 + i * 7, [&] { ++fired; });
  // Every ninth object gets a tween, the last at index 49 * 9 = 441, within the 500. Durations run
  // from 1.0 to 1.49, so the tweens do not all end together.
  auto keepTweening = [&] {
    for (int i = 0; i < 50; ++i)
      if (!rt.tweens().isTweening(objects[static_cast<std::size_t>(i) * 9].get()))
        rt.tweens().to(objects[static_cast<std::size_t>(i) * 9], 1.0 + i * 0.01,
                       {{"x", 500.0 - i}, {"alpha", 0.5}});
  };
  keepTweening();
  for (auto _ : state) {
    rt.advanceFrames(1);
    // Tweens that ended are started again outside the timing, which keeps the load at 50 for the
    // next tick without counting the cost of making them.
    state.PauseTiming();
    keepTweening();
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(objects.size());
  benchmark::DoNotOptimize(fired);
}
BENCHMARK(BM_HeadlessTick)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
