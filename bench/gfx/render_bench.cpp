// The renderer's goals, per frame of a 60-object scene:
//   3 objects moving: <= 3 ms median; every object moving or rotating: <= 12 ms median;
//   one full-stage masked layer: <= 4 ms median.
// Each benchmark iteration is one frame; the median and 90th percentile of frame times are
// reported as counters (median_ms, p90_ms) next to the mean that the library reports.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench_scene.hpp"
#include "runtime/gfx/stage_renderer.hpp"

namespace sfbench {
namespace {

void report(benchmark::State& state, FrameTimes& t, const rt::StageRenderer& r) {
  state.counters["median_ms"] = t.median();
  state.counters["p90_ms"] = t.p90();
  state.counters["cache_MB"] = double(r.stats().cacheBytes) / (1 << 20);
}

// A bouncing path with a fractional speed, so positions fall between pixels.
double bounce(double home, double speed, int frame, double span) {
  double d = std::fmod(speed * frame, 2 * span);
  return home + (d < span ? d : 2 * span - d) - span / 2;
}

void BM_ThreeObjectsMoving(benchmark::State& state) {
  Scene sc = makeScene();
  rt::StageRenderer r;
  r.render(*sc.stage);
  FrameTimes t;
  int frame = 0;
  FrameClock clock;
  for (auto _ : state) {
    ++frame;
    clock.start();
    for (int k : {5, 27, 48}) {
      auto& o = *sc.objects[std::size_t(k)];
      o.x = bounce(sc.home[std::size_t(k)].x, 3.7 + k * 0.01, frame, 300);
      o.y = bounce(sc.home[std::size_t(k)].y, 2.3, frame, 160);
    }
    benchmark::DoNotOptimize(r.render(*sc.stage).argb.data());
    t.ms.push_back(clock.stopMs());
  }
  report(state, t, r);
}
BENCHMARK(BM_ThreeObjectsMoving)->Iterations(900)->Unit(benchmark::kMillisecond);

// Every object animates on a looping 30-frame timeline (as the art's looped keyframe tweens
// do): even ones travel, odd ones swing back and forth. The loop's pictures (60 objects at 30
// transforms, about 200 MB) are far more than any screen of the game keeps; the goal holds with
// the room they need (range 256 MB), and with the game's budget (range 0, the default) every
// frame draws most of them again.
void BM_AllObjectsMovingOrRotating(benchmark::State& state) {
  Scene sc = makeScene();
  rt::StageRenderer::Options options;
  if (state.range(0) > 0) options.cacheBudgetBytes = std::size_t(state.range(0)) << 20;
  rt::StageRenderer r(options);
  r.render(*sc.stage);
  FrameTimes t;
  int frame = 0;
  FrameClock clock;
  for (auto _ : state) {
    ++frame;
    const double phase = 2 * M_PI * (frame % 30) / 30.0;
    clock.start();
    for (std::size_t i = 0; i < sc.objects.size(); ++i) {
      auto& o = *sc.objects[i];
      if (i % 2 == 0) {
        o.x = sc.home[i].x + 40 * std::sin(phase + double(i));
        o.y = sc.home[i].y + 25 * std::cos(phase + double(i));
      } else {
        o.rotation = sc.baseRotation[i] + 20 * std::sin(phase + double(i));
      }
    }
    benchmark::DoNotOptimize(r.render(*sc.stage).argb.data());
    t.ms.push_back(clock.stopMs());
  }
  report(state, t, r);
}
BENCHMARK(BM_AllObjectsMovingOrRotating)
    ->Arg(256)
    ->Arg(0)
    ->Iterations(900)
    ->Unit(benchmark::kMillisecond);

// Every frame brings angles never drawn before: the turning objects' pictures are their
// upright pictures resampled (turned_per_frame), nothing is drawn from vector content again
// (drawn_per_frame, after the first frame).
void BM_AllObjectsMovingOrRotatingNeverRepeating(benchmark::State& state) {
  Scene sc = makeScene();
  rt::StageRenderer r;
  r.render(*sc.stage);
  FrameTimes t;
  int frame = 0;
  FrameClock clock;
  double drawn = 0, turned = 0;
  for (auto _ : state) {
    ++frame;
    clock.start();
    for (std::size_t i = 0; i < sc.objects.size(); ++i) {
      auto& o = *sc.objects[i];
      if (i % 2 == 0) {
        o.x = sc.home[i].x + 0.37 * frame;
      } else {
        o.rotation = sc.baseRotation[i] + 0.73 * frame;
      }
    }
    benchmark::DoNotOptimize(r.render(*sc.stage).argb.data());
    t.ms.push_back(clock.stopMs());
    drawn += r.stats().rastersMade;
    turned += r.stats().rastersTurned;
  }
  report(state, t, r);
  state.counters["drawn_per_frame"] = drawn / double(frame);
  state.counters["turned_per_frame"] = turned / double(frame);
}
BENCHMARK(BM_AllObjectsMovingOrRotatingNeverRepeating)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

// The spreading: each frame the pointer moves, the brush erases one more circle from the
// full-stage layer that masks the cover, the tool follows, and the stage is drawn. With brush
// work, the level's own step (wipe, zone test) is measured with the frame.
void maskedLayerFrames(benchmark::State& state, bool withBrushWork) {
  Scene sc = makeScene();
  MaskedLayer m = addMaskedLayer(sc);
  rt::StageRenderer r;
  r.render(*sc.stage);
  FrameTimes t;
  int frame = 0;
  FrameClock clock;
  for (auto _ : state) {
    ++frame;
    if (frame % 120 == 0) {
      // A new spreading: a fresh, opaque layer.
      m.erase->reset();
      m.touched.assign(6, false);
    }
    double px = 640 + 420 * std::sin(frame * 0.11), py = 384 + 250 * std::sin(frame * 0.07);
    if (!withBrushWork) m.brushAt(px, py);
    clock.start();
    if (withBrushWork) m.brushAt(px, py);
    benchmark::DoNotOptimize(r.render(*sc.stage).argb.data());
    t.ms.push_back(clock.stopMs());
  }
  report(state, t, r);
}

void BM_MaskedFullStageLayer(benchmark::State& state) { maskedLayerFrames(state, false); }
BENCHMARK(BM_MaskedFullStageLayer)->Iterations(600)->Unit(benchmark::kMillisecond);

void BM_MaskedFullStageLayerWithBrushStep(benchmark::State& state) {
  maskedLayerFrames(state, true);
}
BENCHMARK(BM_MaskedFullStageLayerWithBrushStep)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sfbench

namespace sfbench {
namespace {

// For comparison: the literal redraw of both full-stage bitmaps from every circle so far, which
// the erase layer replaces, by the number of circles.
void BM_LiteralBrushRedraw(benchmark::State& state) {
  rt::BitmapData layer(1280, 768, true, 0xFFFFFFFF), brush(1280, 768, true, 0);
  rt::Shape path;
  for (int i = 0; i < state.range(0); ++i) {
    path.graphics().beginFill(0);
    path.graphics().drawCircle(640 + 420 * std::sin(i * 0.11), 384 + 250 * std::sin(i * 0.07), 40);
    path.graphics().endFill();
  }
  for (auto _ : state) {
    brush.clear();
    brush.draw(path);
    layer.fill(0xFFFFFFFF);
    layer.draw(brush, {}, 1, rt::BlendMode::Erase);
    benchmark::DoNotOptimize(layer.pixels().argb.data());
  }
}
BENCHMARK(BM_LiteralBrushRedraw)->Arg(1)->Arg(30)->Arg(60)->Arg(120)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sfbench
