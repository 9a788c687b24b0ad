#include "runtime/gfx/bitmap_data.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "runtime/gfx/bitmap.hpp"
#include "runtime/gfx/detail/surface.hpp"
#include "runtime/gfx/stage_renderer.hpp"

namespace rt {

namespace argb {

std::uint32_t premultiply(std::uint32_t c) {
  std::uint32_t a = c >> 24;
  if (a == 255) return c;
  if (a == 0) return 0;
  auto ch = [&](int shift) { return (((c >> shift) & 0xFF) * a + 127) / 255; };
  return (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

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

void checkSide(int v) {
  if (v < 0 || v > BitmapData::kMaxSide)
    throw std::invalid_argument("bitmap side out of range: " + std::to_string(v));
}

}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillArgb)
    : transparent_(transparent) {
  checkSide(width);
  checkSide(height);
  if (!transparent_) fillArgb |= 0xFF000000u;
  pixels_ = std::make_shared<PixelBuffer>(width, height, argb::premultiply(fillArgb));
}

BitmapData::BitmapData(PixelBuffer pixels, bool transparent) : transparent_(transparent) {
  checkSide(pixels.width);
  checkSide(pixels.height);
  pixels.argb.resize(std::size_t(pixels.width) * std::size_t(pixels.height));
  if (!transparent_)
    for (auto& p : pixels.argb) p |= 0xFF000000u;
  pixels_ = std::make_shared<PixelBuffer>(std::move(pixels));
}

BitmapData::~BitmapData() = default;

const PixelBuffer& BitmapData::pixels() const {
  static const PixelBuffer none;
  return pixels_ ? *pixels_ : none;
}

void BitmapData::changed() {
  ++version_;
  for (Bitmap* b : viewers_) b->touchContent();
}

void BitmapData::detach(Bitmap* b) {
  viewers_.erase(std::remove(viewers_.begin(), viewers_.end(), b), viewers_.end());
}

void BitmapData::fillRect(const Rect& area, std::uint32_t c) {
  if (!pixels_) return;
  if (!transparent_) c |= 0xFF000000u;
  const std::uint32_t p = argb::premultiply(c);
  // Whole pixels whose centres lie in the area.
  int x0 = std::max(0, int(std::ceil(area.x - 0.5)));
  int y0 = std::max(0, int(std::ceil(area.y - 0.5)));
  int x1 = std::min(width(), int(std::ceil(area.right() - 0.5)));
  int y1 = std::min(height(), int(std::ceil(area.bottom() - 0.5)));
  if (x0 >= x1 || y0 >= y1) return;
  for (int y = y0; y < y1; ++y) {
    auto* row = &pixels_->at(0, y);
    std::fill(row + x0, row + x1, p);
  }
  changed();
}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
  if (!pixels_ || x < 0 || y < 0 || x >= width() || y >= height()) return 0;
  return argb::unpremultiply(pixels_->at(x, y));
}

void BitmapData::setPixel32(int x, int y, std::uint32_t c) {
  if (!pixels_ || x < 0 || y < 0 || x >= width() || y >= height()) return;
  if (!transparent_) c |= 0xFF000000u;
  pixels_->at(x, y) = argb::premultiply(c);
  changed();
}

void BitmapData::draw(const BitmapData& source, const Matrix& m, double alpha, BlendMode blend,
                      bool smoothing) {
  if (!pixels_ || source.disposed() || source.width() == 0 || source.height() == 0) return;
  if (blend == BlendMode::Erase && !transparent_) return;
  if (!(alpha > 0) || m.determinant() == 0 || !std::isfinite(m.determinant())) return;
  // Drawing an image into itself reads a copy.
  std::shared_ptr<PixelBuffer> src = source.pixels_;
  if (&source == this) src = std::make_shared<PixelBuffer>(*pixels_);
  detail::Surface target = detail::wrap(*pixels_);
  detail::Surface from = detail::wrap(*src);
  {
    detail::Context cr(target);
    detail::setMatrix(cr, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_set_source_surface(cr, from.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr),
                             smoothing ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    cairo_set_operator(cr,
                       blend == BlendMode::Erase ? CAIRO_OPERATOR_DEST_OUT : CAIRO_OPERATOR_OVER);
    cairo_paint_with_alpha(cr, std::min(alpha, 1.0));
  }
  cairo_surface_flush(target.get());
  changed();
}

void BitmapData::draw(const DisplayObject& source, const Matrix& m, double alpha, BlendMode blend) {
  if (!pixels_) return;
  if (blend == BlendMode::Erase && !transparent_) return;
  renderSubtree(source, *pixels_, m, alpha, blend);
  changed();
}

void BitmapData::dispose() {
  if (!pixels_) return;
  pixels_.reset();
  changed();
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
  auto c = std::make_shared<BitmapData>(0, 0, transparent_);
  if (pixels_)
    c->pixels_ = std::make_shared<PixelBuffer>(*pixels_);
  else
    c->pixels_.reset();
  return c;
}

void BitmapData::setPixels(PixelBuffer pixels) {
  if (!pixels_) return;
  checkSide(pixels.width);
  checkSide(pixels.height);
  pixels.argb.resize(std::size_t(pixels.width) * std::size_t(pixels.height));
  if (!transparent_)
    for (auto& p : pixels.argb) p |= 0xFF000000u;
  // New storage: pictures made from the old pixels keep them.
  pixels_ = std::make_shared<PixelBuffer>(std::move(pixels));
  changed();
}

}  // namespace rt
