/*
 * Stacks a picture holder on an invisible frame; the picture is requested only when load() is
 * called.
 */
#include "lumaro/construct/background.hpp"

#include "lumaro/utils/path.hpp"
#include "runtime/gfx/shape.hpp"

namespace sf::lumaro {

Background::Background(bool horizontal, const std::string& image)
    : horizontal_(horizontal), image_(image) {
  auto frame = std::make_shared<rt::Shape>();
  frame->graphics().lineStyle(1, 0x000000, 0);
  frame->graphics().drawRect(0, 0, horizontal ? 780 : 300, horizontal ? 300 : 780);
  addChild(frame);
  addChild(picture_);
}

void Background::load() {
  // Without an image name no request starts, and the background stays just its frame.
  if (!image_.empty())
    loader_ = std::make_unique<LoadThumb>(Path::icon(image_), picture_, true, horizontal_);
}

}  // namespace sf::lumaro
