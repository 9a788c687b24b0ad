/*
 * Connects a display object to the image it shows. While it holds an image it is registered there
 * by raw pointer, so that a change of pixels can mark it for repainting; each attach must
 * therefore be matched by a detach before the image is swapped or the object dies.
 */
#include "runtime/gfx/bitmap.hpp"

#include <cairo.h>

#include <cmath>

#include "runtime/gfx/detail/surface.hpp"

namespace rt {

Bitmap::Bitmap(BitmapDataPtr data, bool smoothing) : data_(std::move(data)), smoothing_(smoothing) {
  if (data_) data_->attach(this);
}

Bitmap::~Bitmap() {
  if (data_) data_->detach(this);
}

void Bitmap::setBitmapData(BitmapDataPtr data) {
  if (data == data_) return;
  if (data_) data_->detach(this);
  data_ = std::move(data);
  if (data_) data_->attach(this);
  touchContent();
}

void Bitmap::setSmoothing(bool on) {
  if (on == smoothing_) return;
  smoothing_ = on;
  touchContent();
}

Rect Bitmap::contentBounds() const {
  if (!data_) return {};
  return data_->rect();
}

// The negated comparisons also reject NaN. Point (3.7, 0.2) tests pixel (3, 0), and an alpha of 1
// already counts as a hit.
bool Bitmap::contentHit(Point local) const {
  if (!data_ || !(local.x >= 0) || !(local.y >= 0)) return false;
  int x = int(std::floor(local.x)), y = int(std::floor(local.y));
  if (x >= data_->width() || y >= data_->height()) return false;
  return (data_->pixels().at(x, y) >> 24) != 0;
}

void Bitmap::drawContent(cairo_t* cr) const {
  if (!data_ || data_->disposed() || data_->width() == 0 || data_->height() == 0) return;
  detail::Surface s = detail::wrap(data_->pixels());
  cairo_save(cr);
  cairo_set_source_surface(cr, s.get(), 0, 0);
  // The filter belongs to the current source pattern, so it is set after the source.
  cairo_pattern_set_filter(cairo_get_source(cr),
                           smoothing_ ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr, 0, 0, data_->width(), data_->height());
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace rt
