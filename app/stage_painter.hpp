#pragma once
// The stage picture: the display list drawn into 1280 x 768 pixels.
#include <functional>
#include <memory>

#include "runtime/device/pixels.hpp"

namespace rt {
class Stage;
class StageRenderer;
}  // namespace rt

namespace sf::app {

// Draws the stage and returns the picture, valid until the next call. Pictures of later
// frames redraw only what changed.
class StagePainter {
 public:
  StagePainter() = default;
  explicit operator bool() const { return renderer_ != nullptr; }
  // This frame's picture. With pictures spread over frames it is not ready() until whole,
  // and stays the last one meanwhile (nothing at all before the first).
  const rt::PixelBuffer& operator()() { return paint(false); }
  // The whole picture now (a screenshot).
  const rt::PixelBuffer& whole() { return paint(true); }
  bool ready() const;

 private:
  friend StagePainter makeStagePainter(rt::Stage&, std::function<void(const rt::StageRenderer&)>,
                                       bool);
  const rt::PixelBuffer& paint(bool whole);
  std::shared_ptr<rt::StageRenderer> renderer_;
  rt::Stage* stage_ = nullptr;
  std::function<void(const rt::StageRenderer&)> drawn_;
};

// `drawn`, when given, is told after every picture, with the renderer that drew it (its
// repainted areas and statistics). With `spread` the first picture is made over as many
// frames as its work takes within the renderer's budget (nothing was shown before it), and a
// new screen replacing the whole picture at once over up to three.
StagePainter makeStagePainter(rt::Stage& stage,
                              std::function<void(const rt::StageRenderer&)> drawn = {},
                              bool spread = false);

}  // namespace sf::app
