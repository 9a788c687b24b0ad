#include "kit/erase_cover.hpp"

namespace sf::kit {

EraseCover::~EraseCover() { end(); }

void EraseCover::begin(rt::DisplayObjectContainer& container, const rt::DisplayObjectPtr& cover) {
  end();
  container_ = &container;
  cover_ = cover;
  layerData_ = std::make_shared<rt::BitmapData>(kWidth, kHeight, true, 0xFFFFFFFF);
  bufferData_ = std::make_shared<rt::BitmapData>(kWidth, kHeight, true, 0);
  layer_ = std::make_shared<rt::Bitmap>(layerData_);
  layer_->cacheAsBitmap = true;
  container.addChild(layer_);
  if (cover_) {
    cover_->cacheAsBitmap = true;
    cover_->setMask(layer_);
  }
  path_.graphics().clear();
  circles_ = 0;
}

void EraseCover::erase(rt::Point stagePoint, double radius) {
  if (!layer_) return;
  auto& g = path_.graphics();
  g.beginFill(0x000000, 1);
  g.drawCircle(stagePoint.x, stagePoint.y, radius);
  g.endFill();
  ++circles_;
  redraw();
}

void EraseCover::redraw() {
  bufferData_->clear();
  bufferData_->draw(path_);
  layerData_->fill(0xFFFFFFFF);
  layerData_->draw(*bufferData_, {}, 1, rt::BlendMode::Erase);
}

void EraseCover::end(bool keepMask) {
  if (!layer_) return;
  if (container_ && layer_->parent() == container_) container_->removeChild(layer_.get());
  layer_->cacheAsBitmap = false;
  layer_->visible = false;
  if (cover_ && !keepMask) cover_->setMask(nullptr);
  bufferData_.reset();
  path_.graphics().clear();
  layer_ = nullptr;
  layerData_ = nullptr;
  container_ = nullptr;
  cover_ = nullptr;
  circles_ = 0;
}

}  // namespace sf::kit
