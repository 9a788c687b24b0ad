#pragma once
// The erase cover: a cover (the decorating bowl's `ercake`, the serving plate's container) is
// masked by a stage-size erasing layer (rt::EraseLayer), opaque at the start, out of which
// circles are cut: the cover shows only where no circle lies. The layer stands in a container
// of the level's (at the stage origin, unscaled) and, being a mask, takes no pointer input.
#include <memory>

#include "runtime/core/container.hpp"
#include "runtime/gfx/erase_layer.hpp"

namespace sf::kit {

class EraseCover {
 public:
  static constexpr int kWidth = 1280, kHeight = 768;
  static constexpr double kBrush = 40;

  EraseCover() = default;
  ~EraseCover();
  EraseCover(const EraseCover&) = delete;
  EraseCover& operator=(const EraseCover&) = delete;

  // A fresh layer, cached and added to `container`; the cover cached and masked by it. A
  // running cover ends first.
  void begin(rt::DisplayObjectContainer& container, const rt::DisplayObjectPtr& cover);
  // Cuts a circle of `radius` at a stage point out of the layer.
  void erase(rt::Point stagePoint, double radius = kBrush);
  // The layer taken out of its container and uncached; hidden and no longer the cover's mask,
  // or, with keepMask, still shown as its mask (the serving plate keeps its bites; the
  // decorating cover fades out before its mask goes).
  void end(bool keepMask = false);

  bool active() const { return layer_ != nullptr; }
  int circles() const { return layer_ ? layer_->wipes() : 0; }
  const rt::EraseLayer* layer() const { return layer_.get(); }

 private:
  rt::DisplayObjectContainer* container_ = nullptr;
  rt::DisplayObjectPtr cover_;
  std::unique_ptr<rt::EraseLayer> layer_;
};

}  // namespace sf::kit
