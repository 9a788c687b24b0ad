#pragma once
// The stage picture: the display list drawn into 1280 x 768 pixels.
#include <functional>

#include "runtime/device/pixels.hpp"

namespace rt {
class Stage;
class StageRenderer;
}  // namespace rt

namespace sf::app {

// Draws the stage and returns the picture, valid until the next call. Pictures of later
// frames redraw only what changed.
using StagePainter = std::function<const rt::PixelBuffer&()>;

// `drawn`, when given, is told after every picture, with the renderer that drew it (its
// repainted areas and statistics).
StagePainter makeStagePainter(rt::Stage& stage,
                              std::function<void(const rt::StageRenderer&)> drawn = {});

}  // namespace sf::app
