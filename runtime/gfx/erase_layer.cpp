#include "runtime/gfx/erase_layer.hpp"

#include <cmath>

namespace rt {

EraseLayer::EraseLayer(int width, int height)
    : data_(std::make_shared<BitmapData>(width, height, true, 0xFFFFFFFF)),
      brushed_(width, height, true, 0),
      view_(std::make_shared<Bitmap>(data_)) {
  view_->mouseEnabled = false;
}

void EraseLayer::reset() {
  brushed_.clear();
  data_->fill(0xFFFFFFFF);
  wipes_ = 0;
}

void EraseLayer::wipe(Point c, double r) {
  if (!(r > 0) || !std::isfinite(c.x) || !std::isfinite(c.y)) return;
  Graphics& g = brush_.graphics();
  g.clear();
  g.beginFill(0);
  g.drawCircle(c.x, c.y, r);
  g.endFill();
  // The circle's box with a pixel of margin for its antialiased edge. Inside it the brush
  // picture gains the circle and the layer is made again from it, as the full redraw would
  // make it; outside it nothing changes.
  const double x0 = std::floor(c.x - r) - 1, y0 = std::floor(c.y - r) - 1;
  const double x1 = std::ceil(c.x + r) + 1, y1 = std::ceil(c.y + r) + 1;
  const Rect box{x0, y0, x1 - x0, y1 - y0};
  brushed_.draw(brush_, {}, 1, BlendMode::Normal, box);
  data_->fillRect(box, 0xFFFFFFFF);
  data_->draw(brushed_, {}, 1, BlendMode::Erase, false, box);
  ++wipes_;
}

}  // namespace rt
