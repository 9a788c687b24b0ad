#include "app/stage_painter.hpp"

#include <memory>

#include "runtime/core/stage.hpp"
#include "runtime/gfx/stage_renderer.hpp"

namespace sf::app {

StagePainter makeStagePainter(rt::Stage& stage,
                              std::function<void(const rt::StageRenderer&)> drawn) {
  auto renderer = std::make_shared<rt::StageRenderer>();
  return [renderer, &stage, drawn = std::move(drawn)]() -> const rt::PixelBuffer& {
    const rt::PixelBuffer& picture = renderer->render(stage);
    if (drawn) drawn(*renderer);
    return picture;
  };
}

}  // namespace sf::app
