#pragma once
// The stage picture: the display list drawn into 1280 x 768 pixels.
#include <functional>

#include "runtime/device/pixels.hpp"

namespace rt {
class Stage;
}

namespace sf::app {

// Draws the stage and returns the picture, valid until the next call. Pictures of later
// frames redraw only what changed.
using StagePainter = std::function<const rt::PixelBuffer&()>;

StagePainter makeStagePainter(rt::Stage& stage);

}  // namespace sf::app
