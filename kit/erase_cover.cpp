#include "kit/erase_cover.hpp"

namespace sf::kit {

EraseCover::~EraseCover() { end(); }

void EraseCover::begin(rt::DisplayObjectContainer& container, const rt::DisplayObjectPtr& cover) {
  end();
  container_ = &container;
  cover_ = cover;
  layer_ = std::make_unique<rt::EraseLayer>(kWidth, kHeight);
  layer_->view()->cacheAsBitmap = true;
  container.addChild(layer_->view());
  if (cover_) {
    cover_->cacheAsBitmap = true;
    cover_->setMask(layer_->view());
  }
}

void EraseCover::erase(rt::Point stagePoint, double radius) {
  if (!layer_ || !container_) return;
  // The layer's pixels are its container's units; the container stands at the stage origin.
  rt::Point at = container_->globalToLocal(stagePoint);
  layer_->wipe(at, radius);
}

void EraseCover::end(bool keepMask) {
  if (!layer_) return;
  auto view = layer_->view();
  if (container_ && view->parent() == container_) container_->removeChild(view.get());
  view->cacheAsBitmap = false;
  // A hidden mask shows nothing: a kept mask stays shown.
  if (!keepMask || !cover_) view->visible = false;
  if (cover_ && !keepMask) cover_->setMask(nullptr);
  layer_.reset();  // with keepMask the cover's mask keeps the view and its pixels
  container_ = nullptr;
  cover_ = nullptr;
}

}  // namespace sf::kit
