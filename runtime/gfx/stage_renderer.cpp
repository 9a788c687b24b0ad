#include "runtime/gfx/stage_renderer.hpp"

#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "runtime/gfx/bitmap.hpp"
#include "runtime/gfx/drawable.hpp"

#include "runtime/gfx/detail/bands.hpp"
#include "runtime/gfx/detail/compose.hpp"
#include "runtime/gfx/detail/damage.hpp"
#include "runtime/gfx/detail/render_cache.hpp"
#include "runtime/gfx/detail/scene.hpp"
#include "runtime/gfx/detail/schedule.hpp"

namespace rt {

using detail::IRect;

struct StageRenderer::State {
  explicit State(Options o)
      : options(o),
        cache(o.cacheBudgetBytes),
        frame(kWidth, kHeight),
        surface(detail::wrap(frame)) {}

  Options options;
  detail::RenderCache cache;
  detail::Bands bands;
  PixelBuffer frame;
  detail::Surface surface;
  std::vector<detail::Item> last;
  bool full = true;
  bool shown = false;  // a whole picture was drawn
  bool ready = true;
  int held = 0;  // frames the picture was left as it was for a new one in the making
  std::int64_t lastRepainted = 0;  // pixels the last picture shown repainted
  std::vector<Rect> repainted;
  RenderStats stats;
  struct Request {
    std::shared_ptr<const DisplayObject> root;
    std::uint64_t until;
  };
  std::vector<Request> requests;
};

StageRenderer::StageRenderer() : StageRenderer(Options{}) {}
StageRenderer::StageRenderer(Options options) : s_(std::make_unique<State>(options)) {}
StageRenderer::~StageRenderer() = default;

const PixelBuffer& StageRenderer::frame() const { return s_->frame; }
const std::vector<Rect>& StageRenderer::repainted() const { return s_->repainted; }
const RenderStats& StageRenderer::stats() const { return s_->stats; }
bool StageRenderer::ready() const { return s_->ready; }
void StageRenderer::invalidate() { s_->full = true; }

void StageRenderer::prepare(std::shared_ptr<const DisplayObject> root) {
  if (!root || !s_->options.retain) return;
  std::erase_if(s_->requests, [&](const State::Request& r) { return r.root == root; });
  s_->requests.push_back({std::move(root), s_->cache.frame() + kPrepareFrames});
}

void StageRenderer::clearCache() {
  s_->cache.clear();
  s_->bands.clear();
  s_->full = true;
}

namespace {
// However busy its frames, the first picture is whole within a second.
constexpr int kFirstPictureFrames = 30;
}  // namespace

const PixelBuffer& StageRenderer::render(const DisplayObject& stage, double spentMs) {
  return draw(stage, false, spentMs);
}
const PixelBuffer& StageRenderer::renderWhole(const DisplayObject& stage) {
  return draw(stage, true, 0);
}

const PixelBuffer& StageRenderer::draw(const DisplayObject& stage, bool whole, double spentMs) {
  State& s = *s_;
  const IRect bounds{0, 0, kWidth, kHeight};
  // The budget counts from the frame's start.
  const auto start = std::chrono::steady_clock::now() -
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double, std::milli>(std::max(0.0, spentMs)));
  s.cache.beginFrame();
  s.bands.beginFrame();
  detail::BuildStats built;
  detail::SceneBuilder builder(s.options.retain ? &s.cache : nullptr, bounds, &built,
                               s.options.retain);
  if (s.options.retain) builder.keepBandsIn(&s.bands);
  std::vector<detail::Item> items = builder.build(stage, stage.matrix(), stage.alpha, false);
  detail::FrameWork work(builder, built, {s.options.prepareBudgetPixels, s.options.prepareBudgetMs},
                         start);
  // What shows may be made over several frames: the first picture, or a new screen that
  // replaces a still picture at once, for a frame or two while the last picture stays (a child
  // sees the old screen, where nothing moved, a moment longer).
  const bool spread =
      s.options.retain && !whole &&
      (s.shown ? s.held < s.options.holdForNewPicture && s.lastRepainted * 16 < bounds.area() &&
                     detail::replacesThePicture(s.last, items, bounds)
               : s.options.spreadFirstPicture && s.held < kFirstPictureFrames);
  work.show(items, bounds, spread);
  s.stats = {};
  // What every frame counts and lets go, shown or not.
  auto endFrame = [&] {
    s.stats.items = int(items.size());
    s.stats.rastersMade = built.rasters;
    s.stats.layersMade = built.layers;
    s.stats.bandsDrawn = work.bands();
    s.stats.pixelsMade = built.pixels;
    s.bands.endFrame();
    s.cache.endFrame();
    s.stats.cacheBytes = s.cache.bytes();
    s.stats.cachePeakBytes = s.cache.peakBytes();
  };
  s.ready = work.missing() == 0;
  if (!s.ready) {
    // Nothing new shows until the picture is whole; what is made is kept for the next frame.
    ++s.held;
    s.repainted.clear();
    s.stats.picturesMissing = work.missing();
    endFrame();
    return s.frame;
  }
  s.shown = true;
  s.held = 0;

  std::vector<IRect> areas;
  if (s.full || !s.options.retain)
    areas.push_back(bounds);
  else
    areas = detail::damage(s.last, items, bounds);

  detail::Context cr(s.surface);
  const std::uint32_t bg = s.options.background;
  s.repainted.clear();
  for (const IRect& r : areas) {
    cairo_save(cr);
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    cairo_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, ((bg >> 16) & 0xFF) / 255.0, ((bg >> 8) & 0xFF) / 255.0,
                          (bg & 0xFF) / 255.0, (bg >> 24) / 255.0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    detail::composite(cr, items, 0, 0, &r);
    cairo_restore(cr);
    s.repainted.push_back({double(r.x), double(r.y), double(r.w), double(r.h)});
    s.stats.repaintedPixels += r.area();
  }
  cairo_surface_flush(s.surface.get());
  s.lastRepainted = s.stats.repaintedPixels;

  // Asked-for pictures come after the frame's own picture, in what is left of the budget;
  // visiting a request every frame also keeps its pictures.
  std::erase_if(s.requests, [&](const State::Request& r) { return r.until < s.cache.frame(); });
  for (const State::Request& r : s.requests) {
    std::vector<detail::Item> ahead =
        builder.build(*r.root, stage.matrix() * r.root->matrix(), r.root->alpha, true);
    work.prepare(ahead);
  }

  s.stats.rastersTurned = built.turned;
  s.stats.layersUpdated = built.layersUpdated;
  s.stats.picturesPrepared = work.prepared();
  s.stats.picturesWaiting = work.waiting();
  endFrame();
  s.last = std::move(items);
  s.full = false;
  return s.frame;
}

namespace {

// A plain vector leaf (the brush paths of the levels) is drawn straight into the target.
bool drawLeafDirectly(const DisplayObject& root, PixelBuffer& target, const Matrix& m, double alpha,
                      BlendMode blend, const IRect& clip) {
  auto* d = dynamic_cast<const Drawable*>(&root);
  if (!d || alpha < 1 || !root.filters.empty() || root.mask()) return false;
  if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&root); c && c->numChildren() > 0)
    return false;
  // A bitmap may show the target itself; it goes the long way, through a copy.
  if (dynamic_cast<const Bitmap*>(&root)) return false;
  if (!std::isfinite(m.determinant()) || m.determinant() == 0) return true;
  detail::Surface t = detail::wrap(target);
  {
    detail::Context cr(t);
    cairo_rectangle(cr, clip.x, clip.y, clip.w, clip.h);
    cairo_clip(cr);
    detail::setMatrix(cr, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_set_operator(cr,
                       blend == BlendMode::Erase ? CAIRO_OPERATOR_DEST_OUT : CAIRO_OPERATOR_OVER);
    d->drawContent(cr);
  }
  cairo_surface_flush(t.get());
  return true;
}

}  // namespace

void renderSubtree(const DisplayObject& root, PixelBuffer& target, const Matrix& m, double alpha,
                   BlendMode blend) {
  renderSubtree(root, target, m, alpha, blend,
                Rect{0, 0, double(target.width), double(target.height)});
}

void renderSubtree(const DisplayObject& root, PixelBuffer& target, const Matrix& m, double alpha,
                   BlendMode blend, const Rect& area) {
  if (target.empty()) return;
  const IRect bounds = IRect{int(std::floor(area.x)), int(std::floor(area.y)),
                             int(std::ceil(area.right())) - int(std::floor(area.x)),
                             int(std::ceil(area.bottom())) - int(std::floor(area.y))}
                           .intersect({0, 0, target.width, target.height});
  if (bounds.empty()) return;
  if (drawLeafDirectly(root, target, m, alpha, blend, bounds)) return;
  detail::SceneBuilder builder(nullptr, bounds);
  std::vector<detail::Item> items = builder.build(root, m, alpha, true);
  if (items.empty()) return;
  detail::Surface t = detail::wrap(target);
  // A picture that shows the target itself must be read before the target changes.
  bool aliased = false;
  for (const auto& it : items)
    aliased = aliased || cairo_image_surface_get_data(it.raster->surface.get()) ==
                             reinterpret_cast<unsigned char*>(target.argb.data());
  detail::Context cr(t);
  cairo_rectangle(cr, bounds.x, bounds.y, bounds.w, bounds.h);
  cairo_clip(cr);
  if (blend == BlendMode::Normal && !aliased) {
    detail::composite(cr, items, 0, 0);
  } else {
    IRect u = detail::boundsOf(items).intersect(bounds);
    if (u.empty()) return;
    detail::Surface flat(u.w, u.h);
    {
      detail::Context fc(flat);
      detail::composite(fc, items, u.x, u.y);
    }
    cairo_set_operator(cr,
                       blend == BlendMode::Erase ? CAIRO_OPERATOR_DEST_OUT : CAIRO_OPERATOR_OVER);
    cairo_set_source_surface(cr, flat.get(), u.x, u.y);
    cairo_paint(cr);
  }
  cairo_surface_flush(t.get());
}

}  // namespace rt
