#include "app/stage_painter.hpp"

#include "runtime/core/runtime.hpp"
#include "runtime/core/stage.hpp"
#include "runtime/gfx/stage_renderer.hpp"

namespace sf::app {

StagePainter makeStagePainter(rt::Stage& stage, std::function<void(const rt::StageRenderer&)> drawn,
                              bool spread) {
  rt::StageRenderer::Options o;
  o.spreadFirstPicture = spread;
  // Up to two frames (67 ms) of the last screen while a new one's pictures are made.
  o.holdForNewPicture = spread ? 2 : 0;
  StagePainter p;
  p.renderer_ = std::make_shared<rt::StageRenderer>(o);
  p.stage_ = &stage;
  p.drawn_ = std::move(drawn);
  return p;
}

bool StagePainter::ready() const { return !renderer_ || renderer_->ready(); }

const rt::PixelBuffer& StagePainter::paint(bool whole) {
  // What the game is about to show is drawn ahead in frames with time to spare; the tick's
  // own time counts against that.
  double tickMs = 0;
  if (rt::Runtime* r = rt::Runtime::current(); r && &r->stage() == stage_) {
    for (auto& root : r->takePrepareRequests()) renderer_->prepare(std::move(root));
    tickMs = r->tickMsBeforePicture();
  }
  const rt::PixelBuffer& picture =
      whole ? renderer_->renderWhole(*stage_) : renderer_->render(*stage_, tickMs);
  if (drawn_) drawn_(*renderer_);
  return picture;
}

}  // namespace sf::app
