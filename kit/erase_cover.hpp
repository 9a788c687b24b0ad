#pragma once
// The erase cover: a cover (the decorating bowl's `ercake`, the serving plate's container) is
// masked by a stage-size erasing layer, opaque white at the start, out of which circles are
// cut: the cover shows only where no circle lies. The layer stands in a container of the
// level's (at the stage origin, unscaled) and, being a mask, takes no pointer input.
//
// Each erase redraws the brush buffer from the whole brush path and the layer from the
// buffer (simple and correct; a level with many strokes may want it incremental).
#include <memory>

#include "runtime/core/container.hpp"
#include "runtime/gfx/bitmap.hpp"
#include "runtime/gfx/bitmap_data.hpp"
#include "runtime/gfx/shape.hpp"

namespace sf::kit {

class EraseCover {
 public:
  static constexpr int kWidth = 1280, kHeight = 768;
  static constexpr double kBrush = 40;

  EraseCover() = default;
  ~EraseCover();
  EraseCover(const EraseCover&) = delete;
  EraseCover& operator=(const EraseCover&) = delete;

  // A fresh layer and brush buffer; the layer cached and added to `container`, the cover
  // cached and masked by it. A running cover ends first.
  void begin(rt::DisplayObjectContainer& container, const rt::DisplayObjectPtr& cover);
  // Cuts a circle of `radius` at a stage point out of the layer.
  void erase(rt::Point stagePoint, double radius = kBrush);
  // The layer taken out of its container, uncached and hidden; buffer and path released.
  // keepMask: the cover stays masked by the layer (the serving plate keeps its bites).
  void end(bool keepMask = false);

  bool active() const { return layer_ != nullptr; }
  int circles() const { return circles_; }
  const rt::BitmapDataPtr& layerData() const { return layerData_; }
  const rt::BitmapPtr& layer() const { return layer_; }

 private:
  void redraw();

  rt::DisplayObjectContainer* container_ = nullptr;
  rt::DisplayObjectPtr cover_;
  rt::BitmapDataPtr layerData_, bufferData_;
  rt::BitmapPtr layer_;
  rt::Shape path_;
  int circles_ = 0;
};

}  // namespace sf::kit
