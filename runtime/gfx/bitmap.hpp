#pragma once
// A display object showing a BitmapData at its pixel size. Presses hit only pixels that are
// not fully transparent.
#include <memory>

#include "runtime/core/display_object.hpp"
#include "runtime/gfx/bitmap_data.hpp"
#include "runtime/gfx/drawable.hpp"

namespace rt {

class Bitmap : public DisplayObject, public Drawable {
 public:
  explicit Bitmap(BitmapDataPtr data = nullptr, bool smoothing = false);
  ~Bitmap() override;

  const BitmapDataPtr& bitmapData() const { return data_; }
  void setBitmapData(BitmapDataPtr data);
  // Bilinear filtering when scaled or rotated; otherwise nearest pixel.
  bool smoothing() const { return smoothing_; }
  void setSmoothing(bool on);

  Rect contentBounds() const override;
  bool contentHit(Point local) const override;
  void drawContent(cairo_t* cr) const override;
  const char* typeName() const override { return "Bitmap"; }

 private:
  BitmapDataPtr data_;
  bool smoothing_;
};

using BitmapPtr = std::shared_ptr<Bitmap>;

}  // namespace rt
