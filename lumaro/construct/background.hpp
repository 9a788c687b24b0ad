#pragma once
// A layout-1 banner background: an invisible outlined rectangle of 780 x 300 (horizontal) or
// 300 x 780 (vertical) and the service's picture scaled to the same size.
#include <memory>
#include <string>

#include "lumaro/construct/load_thumb.hpp"
#include "runtime/core/container.hpp"

namespace sf::lumaro {

class Background : public rt::Sprite {
 public:
  Background(bool horizontal, const std::string& image);
  void load();

 private:
  bool horizontal_;
  std::string image_;
  std::shared_ptr<rt::Sprite> picture_ = std::make_shared<rt::Sprite>();
  std::unique_ptr<LoadThumb> loader_;
};

}  // namespace sf::lumaro
