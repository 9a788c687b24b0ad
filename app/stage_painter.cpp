#include "app/stage_painter.hpp"

#include <memory>

#include "runtime/core/runtime.hpp"
#include "runtime/core/stage.hpp"
#include "runtime/gfx/stage_renderer.hpp"

namespace sf::app {

StagePainter makeStagePainter(rt::Stage& stage,
                              std::function<void(const rt::StageRenderer&)> drawn) {
  auto renderer = std::make_shared<rt::StageRenderer>();
  return [renderer, &stage, drawn = std::move(drawn)]() -> const rt::PixelBuffer& {
    // What the game is about to show is drawn ahead in frames with time to spare.
    if (rt::Runtime* r = rt::Runtime::current(); r && &r->stage() == &stage)
      for (auto& root : r->takePrepareRequests()) renderer->prepare(std::move(root));
    const rt::PixelBuffer& picture = renderer->render(stage);
    if (drawn) drawn(*renderer);
    return picture;
  };
}

}  // namespace sf::app
