#include "runtime/gfx/detail/scene.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "runtime/gfx/bitmap.hpp"
#include "runtime/gfx/detail/bands.hpp"
#include "runtime/gfx/detail/compose.hpp"
#include "runtime/gfx/drawable.hpp"
#include "runtime/gfx/glow.hpp"

namespace rt::detail {
namespace {

// Upright pictures that are turned are drawn at this many times the object's scale, so that the
// resampled edges stay as sharp as drawn ones.
constexpr double kTurnSampling = 2;
constexpr double kUprightSteps = 32;
// Largest upright picture made for a scale tween (device pixels): about 5 ms to draw.
constexpr std::int64_t kTweenUprightArea = 720 * 540;

// Beyond this, positions and sizes are not drawable (and would overflow pixel arithmetic).
constexpr double kFar = 1 << 24;

bool finite(const Matrix& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
         std::isfinite(m.tx) && std::isfinite(m.ty) && std::fabs(m.tx) < kFar &&
         std::fabs(m.ty) < kFar && std::fabs(m.a) < kFar && std::fabs(m.b) < kFar &&
         std::fabs(m.c) < kFar && std::fabs(m.d) < kFar;
}

std::int32_t quantLinear(double v) {
  return static_cast<std::int32_t>(std::lround(v * kLinearSteps));
}

// Whole pixels and phase of a translation.
void quantShift(double t, int& whole, std::int8_t& phase) {
  auto q = static_cast<std::int64_t>(std::llround(t * kPhaseSteps));
  std::int64_t w = q >= 0 ? q / kPhaseSteps : -((-q + kPhaseSteps - 1) / kPhaseSteps);
  whole = static_cast<int>(w);
  phase = static_cast<std::int8_t>(q - w * kPhaseSteps);
}

// Whether a picture with this key is resampled from an upright one: turned ones and those of a
// scale tween (bitmaps are blits already; a clipped huge picture has no whole upright picture).
bool fromUpright(const LeafKey& key, bool bitmap) {
  return (key.b != 0 || key.c != 0 || key.tweened) && key.clip.empty() && !bitmap;
}

bool inScaleTween(const DisplayObject& o) {
  for (const DisplayObject* p = &o; p; p = p->parent())
    if (p->scaleTweened) return true;
  return false;
}

// The key of the upright picture that the turned picture `key` (drawn with q) is resampled
// from: q = turn * upright, where upright scales the axes only (its first column keeps its
// length). Scales are rounded up (past a twentieth of a step, which covers the quantised turns'
// wobble) to steps of 1/kUprightSteps, so that every angle, and a scale that pulses a little,
// finds the same upright picture (the turn makes up the difference, never enlarging it).
std::optional<LeafKey> uprightKey(const LeafKey& key, const Matrix& q) {
  auto coarse = [](double v) {
    const double up = std::ceil(std::fabs(v) * kUprightSteps - 0.05) / kUprightSteps;
    return v < 0 ? -up : up;
  };
  const double sx = std::hypot(q.a, q.b);
  if (!(sx > 0)) return std::nullopt;
  LeafKey up = key;
  up.a = quantLinear(kTurnSampling * coarse(sx));
  up.d = quantLinear(kTurnSampling * coarse(q.determinant() / sx));
  up.b = up.c = 0;
  up.px = up.py = 0;
  up.tweened = false;
  if (up.a == 0 || up.d == 0) return std::nullopt;
  return up;
}

std::vector<Placement> placements(const std::vector<Item>& items, const IRect& at) {
  std::vector<Placement> p;
  p.reserve(items.size());
  for (const Item& it : items) {
    const Raster& r = *it.raster;
    p.push_back({r.serial, it.x - at.x, it.y - at.y, it.alpha, r.width(), r.height(), r.sourceId,
                 r.sourceVersion});
  }
  return p;
}

GlowExtent extentOf(const FilterList& filters) {
  GlowExtent e;
  for (const Filter& f : filters) {
    if (auto* g = std::get_if<GlowFilter>(&f)) {
      GlowExtent x = glowExtent(*g);
      e.x += x.x;
      e.y += x.y;
    }
  }
  return e;
}

// The areas cut to `within`, overlapping ones joined into their bounding box until none overlap.
std::vector<IRect> mergeAreas(std::vector<IRect> areas, const IRect& within) {
  std::vector<IRect> out;
  for (IRect a : areas) {
    a = a.intersect(within);
    if (a.empty()) continue;
    for (bool grew = true; grew;) {
      grew = false;
      for (std::size_t i = 0; i < out.size(); ++i) {
        if (!out[i].intersects(a)) continue;
        a = a.unite(out[i]);
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
        grew = true;
        break;
      }
    }
    out.push_back(a);
  }
  return out;
}

}  // namespace

IRect boundsOf(const std::vector<Item>& items) {
  IRect u;
  for (const Item& it : items) u = u.unite(it.rect());
  return u;
}

SceneBuilder::SceneBuilder(RenderCache* cache, IRect target, BuildStats* stats, bool later)
    : cache_(cache),
      target_(target),
      stats_(stats),
      later_(later),
      maxArea_(std::max<std::int64_t>(4 * target.area(), std::int64_t(2048) * 2048)) {}

std::vector<Item> SceneBuilder::build(const DisplayObject& root, const Matrix& device, double alpha,
                                      bool forceVisible) {
  masks_.clear();
  collectMasks(root);
  forceVisible_ = forceVisible;
  // Masks are placed by where they are on the stage; this maps stage space to the target.
  deviceFromStage_ = device * root.concatenatedMatrix().inverted();
  std::vector<Item> out;
  visit(root, device, alpha, Root, target_, out);
  return out;
}

void SceneBuilder::collectMasks(const DisplayObject& o) {
  // Hidden objects count too: a mask is never drawn, whatever becomes of what it masks.
  if (o.mask()) masks_.insert(o.mask().get());
  if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o))
    for (const auto& k : c->children()) collectMasks(*k);
}

void SceneBuilder::visit(const DisplayObject& o, const Matrix& device, double alpha, Role role,
                         const IRect& cull, std::vector<Item>& out) {
  if (role == Child && masks_.count(&o)) return;
  if (!o.visible && !(role == Root && forceVisible_)) return;
  alpha = std::min(alpha, 1.0);
  if (!(alpha > 0) || !finite(device)) return;
  auto* c = dynamic_cast<const DisplayObjectContainer*>(&o);
  auto* d = dynamic_cast<const Drawable*>(&o);
  bool kids = c && c->numChildren() > 0;
  bool group = !o.filters.empty() || o.mask() || (kids && (alpha < 1 || o.cacheAsBitmap));
  if (group) return layer(o, d, c, device, alpha, cull, out);
  if (d) content(o, *d, device, alpha, cull, out);
  if (kids)
    for (const auto& k : c->children()) visit(*k, device * k->matrix(), k->alpha, Child, cull, out);
}

// Content shown by several objects is kept once for all of them.
RasterPtr SceneBuilder::find(const DisplayObject& o, const Drawable& d, const LeafKey& k) {
  if (!cache_) return nullptr;
  std::shared_ptr<const void> shared = d.sharedContent();
  return shared ? cache_->findShared(shared, k) : cache_->findLeaf(o, k);
}

void SceneBuilder::put(const DisplayObject& o, const Drawable& d, const LeafKey& k,
                       const RasterPtr& r) {
  if (!cache_) return;
  if (std::shared_ptr<const void> shared = d.sharedContent())
    cache_->putShared(std::move(shared), k, r);
  else
    cache_->putLeaf(o, k, r);
}

void SceneBuilder::content(const DisplayObject& o, const Drawable& d, const Matrix& device,
                           double alpha, const IRect& cull, std::vector<Item>& out) {
  const std::shared_ptr<const void> shared = d.sharedContent();
  if (cache_) cache_->keep(o, shared);
  Rect cb = o.contentBounds();
  if (cb.isEmpty() || !std::isfinite(cb.x) || !std::isfinite(cb.y) || !std::isfinite(cb.width) ||
      !std::isfinite(cb.height))
    return;
  LeafKey key;
  key.version = shared ? 0 : o.contentVersion();
  key.a = quantLinear(device.a);
  key.b = quantLinear(device.b);
  key.c = quantLinear(device.c);
  key.d = quantLinear(device.d);
  const double s = kLinearSteps;
  Matrix q{key.a / s, key.b / s, key.c / s, key.d / s, 0, 0};
  if (q.determinant() == 0) return;
  const Rect size = q.applyToRect(cb);
  int ix, iy;
  if (size.width * size.height > kWholePixelArea) {
    // Nobody sees a quarter pixel on a picture this big; one picture serves every position.
    ix = static_cast<int>(std::lround(device.tx));
    iy = static_cast<int>(std::lround(device.ty));
  } else {
    quantShift(device.tx, ix, key.px);
    quantShift(device.ty, iy, key.py);
  }
  // The transform the picture is drawn with, relative to the whole pixel (ix, iy).
  q.tx = double(key.px) / kPhaseSteps;
  q.ty = double(key.py) / kPhaseSteps;
  Rect r = q.applyToRect(cb);
  if (!(std::fabs(r.x) < kFar && std::fabs(r.y) < kFar && r.width < kFar && r.height < kFar))
    return;

  // Direct display of a bitmap at its own size: no copy.
  auto* bm = dynamic_cast<const Bitmap*>(&o);
  if (bm && key.a == kLinearSteps && key.d == kLinearSteps && key.b == 0 && key.c == 0 &&
      key.px == 0 && key.py == 0) {
    const BitmapDataPtr& data = bm->bitmapData();
    if (!data || data->disposed()) return;
    IRect at{ix, iy, data->width(), data->height()};
    if (!at.intersects(cull)) return;
    RasterPtr ras = find(o, d, key);
    if (!ras) {
      auto r = std::make_shared<Raster>();
      r->serial = nextSerial();
      r->surface = wrap(*data->storage());
      r->external = data->storage();
      r->source = data;
      r->sourceId = data->id();
      r->sourceVersion = data->version();
      ras = std::move(r);
      put(o, d, key, ras);
    }
    out.push_back({&o, ras, ix, iy, alpha, at.w, at.h});
    return;
  }

  IRect rel = pixelBox(r);
  IRect abs = rel.moved(ix, iy);
  // A scale tween needs a new picture every frame: resampled from one kept upright one, once
  // it is kept (tweenedPicture).
  key.tweened = key.b == 0 && key.c == 0 && !bm && inScaleTween(o);
  if (!abs.intersects(cull)) {
    // Out of sight but on the display list (a curtain parked above the stage): the picture
    // it would show is kept as if shown.
    find(o, d, key);
    return;
  }
  if (abs.area() > maxArea_) {
    // Keep only what can be seen of a huge picture.
    abs = abs.intersect(cull);
    rel = abs.moved(-ix, -iy);
    key.clip = rel;
    key.tweened = false;
  }
  RasterPtr ras = find(o, d, key);
  if (!ras && key.tweened && !tweenedPicture(o, d, cb, key, q)) {
    key.tweened = false;
    ras = find(o, d, key);
  }
  if (!ras) {
    // A resampled picture may need its upright one first, drawn at twice the scale: about four
    // times its area, and the blit.
    const bool upright =
        fromUpright(key, bm != nullptr) && !keepUpright(o, d, key, q, bm != nullptr);
    add(o, abs, alpha,
        {&o, &d, cb, key, q, rel, false, {}, {}, false, {}, rel.area() * (upright ? 5 : 1)}, out);
    return;
  }
  keepUpright(o, d, key, q, bm != nullptr);
  out.push_back({&o, ras, abs.x, abs.y, alpha, abs.w, abs.h});
}

bool SceneBuilder::tweenedPicture(const DisplayObject& o, const Drawable& d, const Rect& cb,
                                  const LeafKey& key, const Matrix& q) {
  if (keepUpright(o, d, key, q, false)) return true;
  // The upright picture costs about three straight drawings: it is made once the tween runs on
  // screen (the scale changed since the last frame: not on a screen's first frame, which has
  // all of it to draw, nor for pictures asked for ahead), one a frame, and not for big
  // pictures, which are drawn straight at every scale.
  if (!cache_ || forceVisible_) return false;
  if (cache_->tweenRun(o, key.a, key.d) < 1 || tweenUprights_ > 0) return false;
  std::optional<LeafKey> up = uprightKey(key, q);
  const double s = kLinearSteps;
  if (!up ||
      pixelBox(Matrix{up->a / s, 0, 0, up->d / s, 0, 0}.applyToRect(cb)).area() > kTweenUprightArea)
    return false;
  ++tweenUprights_;
  return true;
}

bool SceneBuilder::keepUpright(const DisplayObject& o, const Drawable& d, const LeafKey& key,
                               const Matrix& q, bool bitmap) {
  // A kept turned picture is used while its upright one is not; without this, the pictures of
  // a pulse's new steps push out the upright picture that each new step is resampled from.
  if (!fromUpright(key, bitmap)) return false;
  std::optional<LeafKey> up = uprightKey(key, q);
  return up && find(o, d, *up);
}

void SceneBuilder::add(const DisplayObject& o, const IRect& at, double alpha, Job job,
                       std::vector<Item>& out) {
  jobs_.push_back(std::move(job));
  out.push_back({&o, nullptr, at.x, at.y, alpha, at.w, at.h, int(jobs_.size()) - 1});
  if (!later_) make(out.back());
}

void SceneBuilder::make(Item& it) {
  if (it.made()) return;
  Job& j = jobs_[std::size_t(it.job)];
  it.raster = j.layer ? makeLayer(j) : makeLeaf(j);
  it.job = -1;
}

std::int64_t SceneBuilder::cost(const Item& it) const {
  if (it.made()) return 0;
  const Job& j = jobs_[std::size_t(it.job)];
  if (!j.layer) return j.cost;
  // A layer's pieces may have been made since it was built.
  std::int64_t c = j.u.area() / 4;
  for (const Item& s : j.sub) c += cost(s);
  for (const Item& m : j.mask) c += cost(m);
  return c;
}

std::vector<Item*> SceneBuilder::piecesOf(Item& it) {
  std::vector<Item*> out;
  if (it.made()) return out;
  Job& j = jobs_[std::size_t(it.job)];
  if (!j.layer) return out;
  for (Item& s : j.sub) out.push_back(&s);
  for (Item& m : j.mask) out.push_back(&m);
  return out;
}

// Turned pictures are resampled from an upright one; the rest are drawn from their content.
bool SceneBuilder::drawsStraight(const Job& j) const {
  return !j.layer && !fromUpright(j.key, dynamic_cast<const Bitmap*>(j.o) != nullptr);
}

std::optional<SceneBuilder::BandTarget> SceneBuilder::bandTarget(const Job& j) const {
  if (j.layer) return std::nullopt;
  if (drawsStraight(j)) return BandTarget{j.key, j.q, j.rel, false};
  std::optional<LeafKey> up = uprightKey(j.key, j.q);
  if (!up) return std::nullopt;
  const double s = kLinearSteps;
  const Matrix u{up->a / s, 0, 0, up->d / s, 0, 0};
  const IRect urel = pixelBox(u.applyToRect(j.cb));
  if (urel.area() > maxArea_) return std::nullopt;
  return BandTarget{*up, u, urel, true};
}

int SceneBuilder::bandWidth(const Item& it) const {
  if (it.made() || !bands_) return 0;
  const std::optional<BandTarget> t = bandTarget(jobs_[std::size_t(it.job)]);
  return t ? t->rel.w : 0;
}

int SceneBuilder::rowsToDraw(const Item& it) {
  if (it.made()) return 0;
  const Job& j = jobs_[std::size_t(it.job)];
  const std::optional<BandTarget> t = bandTarget(j);
  if (!t || (t->upright && find(*j.o, *j.d, t->key))) return 0;
  Bands::Picture* p =
      bands_ ? bands_->find(*j.o, j.d->sharedContent(), t->key, t->rel.w, t->rel.h, false)
             : nullptr;
  return t->rel.h - (p ? p->rows : 0);
}

std::int64_t SceneBuilder::finishCost(const Item& it) const {
  if (it.made()) return 0;
  const Job& j = jobs_[std::size_t(it.job)];
  const std::optional<BandTarget> t = bandTarget(j);
  return t && t->upright ? j.rel.area() : 0;
}

void SceneBuilder::drawRows(const Drawable& d, const Matrix& q, const IRect& rel,
                            const Surface& surf, int y, int rows) {
  {
    Context cr(surf);
    cairo_rectangle(cr, 0, y, rel.w, rows);
    cairo_clip(cr);
    setMatrix(cr, q.a, q.b, q.c, q.d, q.tx - rel.x, q.ty - rel.y);
    d.drawContent(cr);
  }
  if (stats_) stats_->pixels += std::int64_t(rel.w) * rows;
}

void SceneBuilder::makeBand(Item& it, int rows) {
  if (it.made()) return;
  Job& j = jobs_[std::size_t(it.job)];
  const std::optional<BandTarget> t = bandTarget(j);
  Bands::Picture* p = nullptr;
  if (bands_ && t && !find(*j.o, *j.d, t->key))
    p = bands_->find(*j.o, j.d->sharedContent(), t->key, t->rel.w, t->rel.h, true);
  if (!p) return make(it);
  rows = std::min(rows, t->rel.h - p->rows);
  drawRows(*j.d, t->q, t->rel, p->surface, p->rows, rows);
  p->rows += rows;
  if (p->rows < t->rel.h) return;
  if (!t->upright) return make(it);
  // The upright picture is whole: kept, and the turn is the blit of a later step.
  put(*j.o, *j.d, t->key, makeRaster(bands_->finish(*j.o, j.d->sharedContent(), t->key)));
  if (stats_) ++stats_->rasters;
}

RasterPtr SceneBuilder::makeLeaf(const Job& j) {
  // Another object showing the same content may have made it since.
  if (RasterPtr kept = find(*j.o, *j.d, j.key)) return kept;
  RasterPtr ras;
  if (Bands::Picture* p = bands_ && drawsStraight(j) ? bands_->find(*j.o, j.d->sharedContent(),
                                                                    j.key, j.rel.w, j.rel.h, false)
                                                     : nullptr) {
    // Begun in bands: the rows still missing, and it is whole.
    if (p->rows < j.rel.h) drawRows(*j.d, j.q, j.rel, p->surface, p->rows, j.rel.h - p->rows);
    ras = makeRaster(bands_->finish(*j.o, j.d->sharedContent(), j.key));
    if (stats_) ++stats_->rasters;
  } else {
    ras = rasterise(*j.o, *j.d, j.cb, j.key, j.q, j.rel);
  }
  put(*j.o, *j.d, j.key, ras);
  return ras;
}

IRect SceneBuilder::pixelBox(const Rect& r) {
  // One pixel of margin for antialiasing.
  int x0 = static_cast<int>(std::floor(r.x)) - 1, y0 = static_cast<int>(std::floor(r.y)) - 1;
  int x1 = static_cast<int>(std::ceil(r.right())) + 1,
      y1 = static_cast<int>(std::ceil(r.bottom())) + 1;
  return {x0, y0, x1 - x0, y1 - y0};
}

RasterPtr SceneBuilder::rasterise(const DisplayObject& o, const Drawable& d, const Rect& cb,
                                  const LeafKey& key, const Matrix& q, const IRect& rel) {
  if (fromUpright(key, dynamic_cast<const Bitmap*>(&o) != nullptr))
    if (RasterPtr r = turned(o, d, cb, key, q, rel)) return r;
  return drawn(d, q, rel);
}

RasterPtr SceneBuilder::drawn(const Drawable& d, const Matrix& q, const IRect& rel) {
  Surface surf(rel.w, rel.h);
  {
    Context cr(surf);
    setMatrix(cr, q.a, q.b, q.c, q.d, q.tx - rel.x, q.ty - rel.y);
    d.drawContent(cr);
  }
  if (stats_) ++stats_->rasters, stats_->pixels += rel.area();
  return makeRaster(std::move(surf));
}

// A rotated or skewed picture, or one of a scale tween, is the object's upright picture
// (uprightKey) resampled: new angles and scales then cost a blit, and share one upright picture.
RasterPtr SceneBuilder::turned(const DisplayObject& o, const Drawable& d, const Rect& cb,
                               const LeafKey& key, const Matrix& q, const IRect& rel) {
  std::optional<LeafKey> key2 = uprightKey(key, q);
  if (!key2) return nullptr;
  const LeafKey& up = *key2;
  const double s = kLinearSteps;
  const Matrix u{up.a / s, 0, 0, up.d / s, 0, 0};
  const IRect urel = pixelBox(u.applyToRect(cb));
  if (urel.area() > maxArea_) return nullptr;
  RasterPtr upright = find(o, d, up);
  if (!upright) {
    upright = drawn(d, u, urel);
    put(o, d, up, upright);
  }
  Surface surf(rel.w, rel.h);
  {
    Context cr(surf);
    const Matrix m = Matrix{1, 0, 0, 1, double(-rel.x), double(-rel.y)} * q * u.inverted();
    setMatrix(cr, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_set_source_surface(cr, upright->surface.get(), urel.x, urel.y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
  }
  if (stats_) ++stats_->turned, stats_->pixels += rel.area();
  return makeRaster(std::move(surf));
}

void SceneBuilder::layer(const DisplayObject& o, const Drawable* d, const DisplayObjectContainer* c,
                         const Matrix& device, double alpha, const IRect& cull,
                         std::vector<Item>& out) {
  if (cache_) cache_->keep(o);
  const GlowExtent ext = extentOf(o.filters);
  const IRect subCull = cull.expanded(ext.x, ext.y);
  std::vector<Item> sub;
  if (d) content(o, *d, device, 1, subCull, sub);
  if (c)
    for (const auto& k : c->children())
      visit(*k, device * k->matrix(), k->alpha, Child, subCull, sub);
  if (sub.empty()) return;
  IRect u = boundsOf(sub).expanded(ext.x, ext.y);

  std::vector<Item> mask;
  bool masked = false;
  const DisplayObject* m = o.mask().get();
  // A mask that (through others) masks itself is ignored inside the loop.
  if (m && std::find(maskStack_.begin(), maskStack_.end(), m) == maskStack_.end()) {
    masked = true;
    maskStack_.push_back(m);
    visit(*m, deviceFromStage_ * m->concatenatedMatrix(), m->alpha, MaskRoot, u, mask);
    maskStack_.pop_back();
    u = u.intersect(boundsOf(mask));
    if (u.empty()) return;
  }
  if (u.area() > maxArea_) {
    u = u.intersect(subCull);
    if (u.empty()) return;
  }

  std::int64_t cost = u.area() / 4;
  for (const Item& it : sub) cost += this->cost(it);
  for (const Item& it : mask) cost += this->cost(it);
  auto made = [](const std::vector<Item>& v) {
    return std::all_of(v.begin(), v.end(), [](const Item& it) { return it.made(); });
  };
  if (cache_ && made(sub) && made(mask)) {
    // Made of pictures at hand: a kept layer is at hand too.
    LayerKey key{u.w, u.h, placements(sub, u), o.filters, masked, placements(mask, u)};
    if (RasterPtr ras = cache_->findLayer(o, key)) {
      out.push_back({&o, ras, u.x, u.y, alpha, u.w, u.h});
      return;
    }
  }
  add(o, u, alpha,
      {&o, nullptr, {}, {}, {}, {}, true, std::move(sub), std::move(mask), masked, u, cost}, out);
}

RasterPtr SceneBuilder::makeLayer(Job& j) {
  const DisplayObject& o = *j.o;
  const std::vector<Item>& sub = j.sub;
  const std::vector<Item>& mask = j.mask;
  const IRect& u = j.u;
  const bool masked = j.masked;
  for (Item& it : j.sub) make(it);
  for (Item& it : j.mask) make(it);
  LayerKey key{u.w, u.h, placements(sub, u), o.filters, masked, placements(mask, u)};
  RasterPtr ras = cache_ ? cache_->findLayer(o, key) : nullptr;
  if (!ras && cache_ && o.filters.empty()) ras = updateLayer(o, key, sub, mask, u);
  if (!ras) {
    Surface surf(u.w, u.h);
    paintLayer(surf, sub, u, {0, 0, u.w, u.h});
    if (!o.filters.empty()) {
      std::uint32_t* px = surf.data();
      for (const Filter& f : o.filters)
        if (auto* g = std::get_if<GlowFilter>(&f)) applyGlow(*g, px, u.w, u.h, surf.stride());
      cairo_surface_mark_dirty(surf.get());
    }
    if (masked) maskLayer(surf, mask, u, {0, 0, u.w, u.h});
    ras = makeRaster(std::move(surf));
    if (cache_) cache_->putLayer(o, std::move(key), ras);
    if (stats_) ++stats_->layers, stats_->pixels += u.area();
  }
  return ras;
}

void SceneBuilder::paintLayer(const Surface& surf, const std::vector<Item>& sub, const IRect& u,
                              const IRect& area, bool inPlace) {
  Context cr(surf);
  if (inPlace || area.w != u.w || area.h != u.h) {
    // Only the area is drawn again, over nothing.
    cairo_rectangle(cr, area.x, area.y, area.w, area.h);
    cairo_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  }
  const IRect clip = area.moved(u.x, u.y);
  composite(cr, sub, u.x, u.y, &clip);
}

void SceneBuilder::maskLayer(const Surface& surf, const std::vector<Item>& mask, const IRect& u,
                             const IRect& area) {
  Context cr(surf);
  cairo_rectangle(cr, area.x, area.y, area.w, area.h);
  cairo_clip(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
  if (mask.size() == 1 && mask[0].alpha >= 1) {
    cairo_set_source_surface(cr, mask[0].raster->surface.get(), mask[0].x - u.x, mask[0].y - u.y);
    cairo_paint(cr);
  } else {
    Surface ms(area.w, area.h);
    {
      Context mc(ms);
      composite(mc, mask, u.x + area.x, u.y + area.y);
    }
    cairo_set_source_surface(cr, ms.get(), area.x, area.y);
    cairo_paint(cr);
  }
}

// A layer whose pictures are the same as those of its last one, or newer pictures of the same
// bitmaps and layers with known changes (a brush wiping a mask), is drawn again only where
// they changed, in place.
RasterPtr SceneBuilder::updateLayer(const DisplayObject& o, const LayerKey& key,
                                    const std::vector<Item>& sub, const std::vector<Item>& mask,
                                    const IRect& u) {
  std::optional<RenderCache::LayerView> prev = cache_->layerToUpdate(o);
  if (!prev) return nullptr;
  const LayerKey& was = *prev->key;
  if (was.w != key.w || was.h != key.h || was.masked != key.masked || !was.filters.empty() ||
      was.content.size() != sub.size() || was.mask.size() != mask.size())
    return nullptr;
  // Where the pictures differ, index by index: outside those areas every picture is the same one
  // at the same place, so the layer's pixels there stand.
  std::vector<IRect> areas;
  auto collect = [&](const std::vector<Placement>& before, const std::vector<Placement>& after,
                     const std::vector<Item>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
      const Placement& a = before[i];
      const Placement& b = after[i];
      std::optional<IRect> c;
      if (a.dx == b.dx && a.dy == b.dy && a.alpha == b.alpha) c = knownChange(a, *items[i].raster);
      if (c) {
        if (!c->empty()) areas.push_back(c->moved(b.dx, b.dy));
      } else {
        areas.push_back({a.dx, a.dy, a.w, a.h});
        areas.push_back({b.dx, b.dy, items[i].raster->width(), items[i].raster->height()});
      }
    }
  };
  collect(was.content, key.content, sub);
  collect(was.mask, key.mask, mask);
  const IRect whole{0, 0, u.w, u.h};
  IRect changed;
  std::vector<IRect> paint = mergeAreas(areas, whole);
  for (const IRect& a : paint) changed = changed.unite(a);
  for (const IRect& a : paint) {
    paintLayer(prev->raster->surface, sub, u, a, true);
    if (key.masked) maskLayer(prev->raster->surface, mask, u, a);
  }
  if (!paint.empty()) cairo_surface_flush(prev->raster->surface.get());
  auto r = std::make_shared<Raster>();
  r->serial = nextSerial();
  r->surface = prev->raster->surface;
  r->base = prev->raster->serial;
  r->changed = changed;
  cache_->replaceLayer(o, prev->raster.get(), key, r);
  if (stats_) ++stats_->layersUpdated;
  return r;
}

}  // namespace rt::detail
