#include "app/stage_painter.hpp"

#include <memory>

#include "runtime/core/stage.hpp"
#include "runtime/gfx/stage_renderer.hpp"

namespace sf::app {

StagePainter makeStagePainter(rt::Stage& stage) {
  auto renderer = std::make_shared<rt::StageRenderer>();
  return [renderer, &stage]() -> const rt::PixelBuffer& { return renderer->render(stage); };
}

}  // namespace sf::app
