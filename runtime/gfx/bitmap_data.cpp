/*
 * Implements an image that code paints into and that remembers which areas changed. The painting
 * methods clip to whole pixels, write premultiplied values and then report a box through changed()
 * or changedIn(), which raises the version and notifies the attached Bitmaps. A renderer that
 * remembers a version can ask changedSince() for the area to repaint. After dispose() there is no
 * pixel buffer, so methods that touch pixels test for it first.
 */
#include "runtime/gfx/bitmap_data.hpp"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

#include "runtime/core/container.hpp"
#include "runtime/gfx/bitmap.hpp"
#include "runtime/gfx/detail/surface.hpp"
#include "runtime/gfx/stage_renderer.hpp"

namespace rt {

namespace argb {

// Adding 127 rounds to the nearest value. 0x80640000 has alpha 128 and red 100: (100 * 128 + 127)
// / 255 = 50, giving 0x80320000.
std::uint32_t premultiply(std::uint32_t c) {
  std::uint32_t a = c >> 24;
  if (a == 255) return c;
  if (a == 0) return 0;
  auto ch = [&](int shift) { return (((c >> shift) & 0xFF) * a + 127) / 255; };
  return (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

// Reverses the example above: (50 * 255 + 64) / 128 = 100. Low alpha loses detail: at alpha 1, red
// 128 is stored as 1 and comes back as 255. The cap at 255 covers pixels whose channel exceeds
// their alpha.
std::uint32_t unpremultiply(std::uint32_t p) {
  std::uint32_t a = p >> 24;
  if (a == 255) return p;
  if (a == 0) return 0;
  auto ch = [&](int shift) {
    return std::min<std::uint32_t>(255, (((p >> shift) & 0xFF) * 255 + a / 2) / a);
  };
  return (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

}  // namespace argb

namespace {

// Atomic, so images created on different threads still get different ids. The first id is 1.
std::uint64_t nextId() {
  static std::atomic<std::uint64_t> n{0};
  return ++n;
}

// Enough for the changes between two frames of a brush; more are merged.
constexpr std::size_t kChangesKept = 24;

void checkSide(int v) {
  if (v < 0 || v > BitmapData::kMaxSide)
    throw std::invalid_argument("bitmap side out of range: " + std::to_string(v));
}

}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillArgb)
    : transparent_(transparent), id_(nextId()) {
  checkSide(width);
  checkSide(height);
  // Alpha is forced before premultiplying; afterwards the colour would already have been scaled by
  // the old alpha.
  if (!transparent_) fillArgb |= 0xFF000000u;
  pixels_ = std::make_shared<PixelBuffer>(width, height, argb::premultiply(fillArgb));
}

BitmapData::BitmapData(PixelBuffer pixels, bool transparent)
    : transparent_(transparent), id_(nextId()) {
  // Both sides are checked before they are multiplied as size_t, where a negative one would become
  // huge.
  checkSide(pixels.width);
  checkSide(pixels.height);
  // A buffer of the wrong length is cut or padded with zeros to fit the sides. In an opaque image
  // the padding then turns into opaque black.
  pixels.argb.resize(std::size_t(pixels.width) * std::size_t(pixels.height));
  if (!transparent_)
    for (auto& p : pixels.argb) p |= 0xFF000000u;
  pixels_ = std::make_shared<PixelBuffer>(std::move(pixels));
}

BitmapData::~BitmapData() = default;

const PixelBuffer& BitmapData::pixels() const {
  // Static, so the returned reference stays valid for a disposed image too.
  static const PixelBuffer none;
  return pixels_ ? *pixels_ : none;
}

// Entries stay in version order. When 24 are held, the two oldest merge under the newer version:
// with versions 1 to 24 kept, change 25 joins 1 and 2 into an entry for version 2. Asking for
// changes since 1 then returns both areas, which may be too much but never too little.
void BitmapData::changed(int x0, int y0, int x1, int y1) {
  ++version_;
  if (changes_.size() == kChangesKept) {
    Change& a = changes_[0];
    const Change& b = changes_[1];
    a = {b.version, std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1),
         std::max(a.y1, b.y1)};
    changes_.erase(changes_.begin() + 1);
  }
  changes_.push_back({version_, x0, y0, x1, y1});
  for (Bitmap* b : viewers_) b->touchContent();
}

Rect BitmapData::changedSince(std::uint64_t version) const {
  if (version >= version_) return {};
  // Changes before the oldest entry's own are inside it, so any older version is covered.
  int x0 = width(), y0 = height(), x1 = 0, y1 = 0;
  // Walks from the newest entry and can stop at the first one that is not newer than the version
  // asked for.
  for (auto it = changes_.rbegin(); it != changes_.rend() && it->version > version; ++it) {
    x0 = std::min(x0, it->x0);
    y0 = std::min(y0, it->y0);
    x1 = std::max(x1, it->x1);
    y1 = std::max(y1, it->y1);
  }
  if (x1 <= x0 || y1 <= y0) return {};
  return {double(x0), double(y0), double(x1 - x0), double(y1 - y0)};
}

void BitmapData::detach(Bitmap* b) {
  viewers_.erase(std::remove(viewers_.begin(), viewers_.end(), b), viewers_.end());
}

void BitmapData::fillRect(const Rect& area, std::uint32_t c) {
  if (!pixels_) return;
  if (!transparent_) c |= 0xFF000000u;
  const std::uint32_t p = argb::premultiply(c);
  int x0, y0, x1, y1;
  if (!pixelsOf(area, x0, y0, x1, y1)) return;
  for (int y = y0; y < y1; ++y) {
    auto* row = &pixels_->at(0, y);
    std::fill(row + x0, row + x1, p);
  }
  changed(x0, y0, x1, y1);
}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
  if (!pixels_ || x < 0 || y < 0 || x >= width() || y >= height()) return 0;
  return argb::unpremultiply(pixels_->at(x, y));
}

void BitmapData::setPixel32(int x, int y, std::uint32_t c) {
  if (!pixels_ || x < 0 || y < 0 || x >= width() || y >= height()) return;
  if (!transparent_) c |= 0xFF000000u;
  pixels_->at(x, y) = argb::premultiply(c);
  changed(x, y, x + 1, y + 1);
}

// Pixel i has its centre at i + 0.5 and belongs to the area when x <= i + 0.5 < right. An area
// from 0.5 to 2.5 gives x0 = 0 and x1 = 2, so pixels 0 and 1. Areas that share an edge therefore
// never share a pixel.
bool BitmapData::pixelsOf(const Rect& area, int& x0, int& y0, int& x1, int& y1) const {
  x0 = std::max(0, int(std::ceil(area.x - 0.5)));
  y0 = std::max(0, int(std::ceil(area.y - 0.5)));
  x1 = std::min(width(), int(std::ceil(area.right() - 0.5)));
  y1 = std::min(height(), int(std::ceil(area.bottom() - 0.5)));
  return x0 < x1 && y0 < y1;
}

// Rounds outward, unlike pixelsOf(), because a partly covered pixel may have changed. An area that
// is not finite counts as the whole image.
void BitmapData::changedIn(const Rect& area) {
  if (!(std::isfinite(area.x) && std::isfinite(area.y) && std::isfinite(area.width) &&
        std::isfinite(area.height)))
    return changedAll();
  // Raised to -1 before the cast, so a far left edge such as -1e12 ends up as 0 instead of
  // overflowing int.
  int x0 = std::max(0, int(std::max(-1.0, std::floor(area.x))));
  int y0 = std::max(0, int(std::max(-1.0, std::floor(area.y))));
  int x1 = std::min(width(), int(std::min(double(width()), std::ceil(area.right()))));
  int y1 = std::min(height(), int(std::min(double(height()), std::ceil(area.bottom()))));
  if (x0 >= x1 || y0 >= y1) {
    // Nothing visible changed, but the version still moves on.
    ++version_;
    for (Bitmap* b : viewers_) b->touchContent();
    return;
  }
  changed(x0, y0, x1, y1);
}

namespace {

// A subtree without filters draws inside its bounds (plus antialiasing).
bool unfiltered(const DisplayObject& o) {
  // One filter anywhere below is enough to fail, since its output may reach outside the bounds.
  if (!o.filters.empty()) return false;
  if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o))
    for (const auto& k : c->children())
      if (!unfiltered(*k)) return false;
  return true;
}

}  // namespace

void BitmapData::draw(const BitmapData& source, const Matrix& m, double alpha, BlendMode blend,
                      bool smoothing) {
  drawImage(source, m, alpha, blend, smoothing, rect());
}

void BitmapData::draw(const BitmapData& source, const Matrix& m, double alpha, BlendMode blend,
                      bool smoothing, const Rect& clip) {
  drawImage(source, m, alpha, blend, smoothing, clip);
}

void BitmapData::drawImage(const BitmapData& source, const Matrix& m, double alpha, BlendMode blend,
                           bool smoothing, const Rect& clip) {
  if (!pixels_ || source.disposed() || source.width() == 0 || source.height() == 0) return;
  // Erasing lowers alpha, which an opaque image must keep at 0xFF.
  if (blend == BlendMode::Erase && !transparent_) return;
  // The negated test also rejects a NaN alpha. Cairo needs an invertible matrix, so one that
  // flattens the image is turned away here.
  if (!(alpha > 0) || m.determinant() == 0 || !std::isfinite(m.determinant())) return;
  int x0, y0, x1, y1;
  if (!pixelsOf(clip, x0, y0, x1, y1)) return;
  // Drawing an image into itself reads a copy.
  std::shared_ptr<PixelBuffer> src = source.pixels_;
  if (&source == this) src = std::make_shared<PixelBuffer>(*pixels_);
  detail::Surface target = detail::wrap(*pixels_);
  detail::Surface from = detail::wrap(*src);
  {
    // The inner block ends the context before the surface is flushed.
    detail::Context cr(target);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    // The clip is set before the matrix because it is given in this image's pixels, not the
    // source's.
    cairo_clip(cr);
    detail::setMatrix(cr, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_set_source_surface(cr, from.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr),
                             smoothing ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    cairo_set_operator(cr,
                       blend == BlendMode::Erase ? CAIRO_OPERATOR_DEST_OUT : CAIRO_OPERATOR_OVER);
    cairo_paint_with_alpha(cr, std::min(alpha, 1.0));
  }
  // Makes cairo finish any pending drawing into the pixel memory before the change is announced.
  cairo_surface_flush(target.get());
  // A source pixel may reach a neighbour when filtered.
  Rect drawn = m.applyToRect(source.rect());
  // A 10-pixel-wide source moved to x = 20 is reported as 19 to 31, then cut to the clip. If
  // nothing is left, the width becomes 0 and changedIn() only raises the version.
  const double l = std::max(drawn.x - 1, double(x0)), t = std::max(drawn.y - 1, double(y0));
  const double r = std::min(drawn.right() + 1, double(x1));
  const double b = std::min(drawn.bottom() + 1, double(y1));
  changedIn({l, t, std::max(0.0, r - l), std::max(0.0, b - t)});
}

void BitmapData::draw(const DisplayObject& source, const Matrix& m, double alpha, BlendMode blend) {
  if (!pixels_) return;
  if (blend == BlendMode::Erase && !transparent_) return;
  renderSubtree(source, *pixels_, m, alpha, blend);
  if (unfiltered(source)) {
    // The bounds are taken in the object's own space because `m` replaces its own transform. The
    // box grows by 2 pixels on each side for soft edges.
    Rect local = source.getBounds(&source);
    Rect drawn = m.applyToRect(local);
    changedIn({drawn.x - 2, drawn.y - 2, drawn.width + 4, drawn.height + 4});
  } else {
    changedAll();
  }
}

void BitmapData::draw(const DisplayObject& source, const Matrix& m, double alpha, BlendMode blend,
                      const Rect& clip) {
  if (!pixels_) return;
  if (blend == BlendMode::Erase && !transparent_) return;
  int x0, y0, x1, y1;
  if (!pixelsOf(clip, x0, y0, x1, y1)) return;
  renderSubtree(source, *pixels_, m, alpha, blend,
                Rect{double(x0), double(y0), double(x1 - x0), double(y1 - y0)});
  // The clip limits what can change, so filters need no special case here.
  changed(x0, y0, x1, y1);
}

void BitmapData::dispose() {
  if (!pixels_) return;
  // Must come before the reset, while width() and height() still give the old size.
  changed(0, 0, width(), height());
  pixels_.reset();
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
  // Starts as an empty image with its own id, version 0 and no viewers, then receives a deep copy
  // of the pixels. A clone of a disposed image is disposed as well.
  auto c = std::make_shared<BitmapData>(0, 0, transparent_);
  if (pixels_)
    c->pixels_ = std::make_shared<PixelBuffer>(*pixels_);
  else
    c->pixels_.reset();
  return c;
}

void BitmapData::setPixels(PixelBuffer pixels) {
  if (!pixels_) return;
  // These throw before anything is replaced, so a bad size leaves the image as it was.
  checkSide(pixels.width);
  checkSide(pixels.height);
  pixels.argb.resize(std::size_t(pixels.width) * std::size_t(pixels.height));
  if (!transparent_)
    for (auto& p : pixels.argb) p |= 0xFF000000u;
  // New storage: pictures made from the old pixels keep them.
  const int w0 = width(), h0 = height();
  pixels_ = std::make_shared<PixelBuffer>(std::move(pixels));
  // Covers both sizes: replacing 100 x 50 by 60 x 80 reports 100 x 80, so the strip no longer
  // covered is repainted too.
  changed(0, 0, std::max(w0, width()), std::max(h0, height()));
}

}  // namespace rt
