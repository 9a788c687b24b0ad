// Reference numbers: what a frame of the same scene costs without retained pictures, and the
// raw Cairo operations the retained renderer is built from.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>

#include "bench_scene.hpp"
#include "runtime/gfx/stage_renderer.hpp"

namespace sfbench {
namespace {

// A Cairo context drawing straight into the memory of `pixels`, so results can be read from there
// without a copy. The members are initialised in the order declared, each needing the one before
// it, and the destructor releases both handles while the buffer still exists.
struct StageSurface {
  rt::PixelBuffer pixels{1280, 768};
  cairo_surface_t* s =
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.argb.data()),
                                          CAIRO_FORMAT_ARGB32, 1280, 768, 1280 * 4);
  cairo_t* cr = cairo_create(s);
  ~StageSurface() {
    cairo_destroy(cr);
    cairo_surface_destroy(s);
  }
};

// Replaces the context's matrix instead of multiplying into it, so callers need no save, restore
// or reset between objects.
void setMatrix(cairo_t* cr, const rt::Matrix& m) {
  cairo_matrix_t cm;
  cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
  cairo_set_matrix(cr, &cm);
}

// Every object drawn from its paths straight onto the stage, every frame.
void BM_RepaintFromPaths(benchmark::State& state) {
  Scene sc = makeScene();
  StageSurface st;
  for (auto _ : state) {
    // Only the stage's direct children are drawn, in list order, each by its own matrix. The cast
    // is not checked, so every child has to be a Drawable.
    for (const auto& k : sc.stage->children()) {
      auto* d = dynamic_cast<const rt::Drawable*>(k.get());
      setMatrix(st.cr, k->matrix());
      d->drawContent(st.cr);
    }
    // Cairo may hold drawing back; the flush puts it into the buffer, and into the measured time.
    cairo_surface_flush(st.s);
    benchmark::DoNotOptimize(st.pixels.argb.data());
  }
}
BENCHMARK(BM_RepaintFromPaths)->Unit(benchmark::kMillisecond);

// The renderer keeping nothing: each object rasterised, then placed (a full repaint).
void BM_RendererFullRepaint(benchmark::State& state) {
  Scene sc = makeScene();
  rt::StageRenderer r(rt::StageRenderer::Options{false});
  for (auto _ : state) benchmark::DoNotOptimize(r.render(*sc.stage).argb.data());
}
BENCHMARK(BM_RendererFullRepaint)->Unit(benchmark::kMillisecond);

// One upright picture per object, owned here. `images`, `bounds` and the scene's `objects` share
// one index, so the scene's list must not change while this is in use.
struct Cached {
  std::vector<cairo_surface_t*> images;
  std::vector<rt::Rect> bounds;
  explicit Cached(const Scene& sc) {
    for (const auto& o : sc.objects) {
      rt::Rect b = o->contentBounds();
      // A spare pixel on each side leaves room for soft edges: a content width of 20.25 gives ceil
      // 21, plus 2, so 23.
      int w = int(std::ceil(b.width)) + 2, h = int(std::ceil(b.height)) + 2;
      cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
      cairo_t* cr = cairo_create(s);
      cairo_translate(cr, 1 - b.x, 1 - b.y);
      o->drawContent(cr);
      cairo_destroy(cr);
      images.push_back(s);
      // Undoes the translation above: with b.x = -10.5 the content starts at pixel 1, and the
      // picture's own corner lies at -11.5 in the object's coordinates.
      bounds.push_back({b.x - 1, b.y - 1, double(w), double(h)});
    }
  }
  ~Cached() {
    for (auto* s : images) cairo_surface_destroy(s);
  }
};

// Upright cached images drawn rotated with bilinear filtering.
void BM_RotatedBilinearBlits(benchmark::State& state) {
  Scene sc = makeScene();
  Cached c(sc);
  StageSurface st;
  for (auto _ : state) {
    for (std::size_t i = 0; i < c.images.size(); ++i) {
      const auto& o = *sc.objects[i];
      // The extra 7 degrees make an object with rotation 0 go through resampling too.
      setMatrix(st.cr, rt::Matrix::fromTransform(o.x, o.y, 1, 1, o.rotation + 7));
      // Cairo fixes a source to the matrix in force when it is set, so the matrix has to come
      // first.
      cairo_set_source_surface(st.cr, c.images[i], c.bounds[i].x, c.bounds[i].y);
      // The line above makes a new pattern each time, so the filter must be set again for each
      // picture.
      cairo_pattern_set_filter(cairo_get_source(st.cr), CAIRO_FILTER_BILINEAR);
      cairo_paint(st.cr);
    }
    cairo_surface_flush(st.s);
    benchmark::DoNotOptimize(st.pixels.argb.data());
  }
}
BENCHMARK(BM_RotatedBilinearBlits)->Unit(benchmark::kMillisecond);

// The same images placed at whole pixels.
void BM_PlainBlits(benchmark::State& state) {
  Scene sc = makeScene();
  Cached c(sc);
  StageSurface st;
  cairo_identity_matrix(st.cr);
  for (auto _ : state) {
    for (std::size_t i = 0; i < c.images.size(); ++i) {
      const auto& o = *sc.objects[i];
      // Rotation is ignored here. A sum of 88.8 becomes 88, and with whole offsets under the
      // identity matrix no pixel needs resampling.
      cairo_set_source_surface(st.cr, c.images[i], std::floor(o.x + c.bounds[i].x),
                               std::floor(o.y + c.bounds[i].y));
      cairo_paint(st.cr);
    }
    cairo_surface_flush(st.s);
    benchmark::DoNotOptimize(st.pixels.argb.data());
  }
}
BENCHMARK(BM_PlainBlits)->Unit(benchmark::kMillisecond);

// A full-stage image drawn onto another with the erase blend.
void BM_EraseBlendFullStage(benchmark::State& state) {
  rt::BitmapData layer(1280, 768, true, 0xFFFFFFFF), brush(1280, 768, true, 0);
  rt::Shape dots;
  dots.graphics().beginFill(0);
  for (int i = 0; i < 30; ++i)
    dots.graphics().drawCircle(100 + 35 * i, 300 + 100 * std::sin(i), 40);
  brush.draw(dots);
  // The layer is not refilled between passes, so later ones blend over circles already erased.
  for (auto _ : state) {
    layer.draw(brush, {}, 1, rt::BlendMode::Erase);
    benchmark::DoNotOptimize(layer.pixels().argb.data());
  }
}
BENCHMARK(BM_EraseBlendFullStage)->Unit(benchmark::kMillisecond);

// A full-stage image composited through a full-stage alpha mask.
void BM_MaskedCompositeFullStage(benchmark::State& state) {
  rt::BitmapData cover(1280, 768, true, 0xFFC0507A), mask(1280, 768, true, 0xFFFFFFFF);
  rt::Shape dots;
  dots.graphics().beginFill(0);
  for (int i = 0; i < 30; ++i)
    dots.graphics().drawCircle(100 + 35 * i, 300 + 100 * std::sin(i), 40);
  mask.draw(dots, {}, 1, rt::BlendMode::Erase);
  StageSurface st;
  // Wraps the bitmap's own pixels without copying, so the bitmap must outlive the surface. The
  // cast only satisfies Cairo's signature, as both surfaces are just read from.
  auto wrap = [](const rt::BitmapData& b) {
    return cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(b.pixels().argb.data())),
        CAIRO_FORMAT_ARGB32, b.width(), b.height(), b.width() * 4);
  };
  cairo_surface_t* c = wrap(cover);
  cairo_surface_t* m = wrap(mask);
  for (auto _ : state) {
    cairo_set_source_surface(st.cr, c, 0, 0);
    // The mask's alpha decides how much cover lands: full where it is opaque, none inside the
    // erased circles.
    cairo_mask_surface(st.cr, m, 0, 0);
    cairo_surface_flush(st.s);
    benchmark::DoNotOptimize(st.pixels.argb.data());
  }
  cairo_surface_destroy(c);
  cairo_surface_destroy(m);
}
BENCHMARK(BM_MaskedCompositeFullStage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sfbench
