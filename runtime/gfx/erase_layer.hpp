#pragma once
// The layer of a cover that a brush wipes away, used as the cover's alpha mask: the cover shows
// where the layer is opaque. A wipe costs its circle's box however many came before, and
// renderers repaint only that box.
#include <memory>

#include "runtime/core/geometry.hpp"
#include "runtime/gfx/bitmap.hpp"
#include "runtime/gfx/bitmap_data.hpp"
#include "runtime/gfx/shape.hpp"

namespace rt {

class EraseLayer {
 public:
  // Opaque white, width x height pixels.
  EraseLayer(int width, int height);

  const BitmapDataPtr& data() const { return data_; }
  // Shows the layer; as a mask it must take no pointer, so it takes none.
  const BitmapPtr& view() const { return view_; }

  // Opaque everywhere again, whatever was wiped.
  void reset();
  // Wipes a filled circle (layer pixels): the layer becomes transparent under it, exactly as
  // if every circle so far were filled into a brush picture that is then erased from a fresh
  // layer.
  void wipe(Point centre, double radius);
  int wipes() const { return wipes_; }

 private:
  BitmapDataPtr data_;
  BitmapData brushed_;  // every circle so far
  BitmapPtr view_;
  Shape brush_;
  int wipes_ = 0;
};

}  // namespace rt
