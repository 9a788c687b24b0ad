#pragma once
// Small scenes and pictures for the drawing tests.
#include <memory>

#include "runtime/core/container.hpp"
#include "runtime/gfx/shape.hpp"
#include "runtime/gfx/stage_renderer.hpp"

namespace rt::test {

inline std::shared_ptr<Shape> rectShape(double x, double y, double w, double h, std::uint32_t rgb,
                                        double alpha = 1) {
  auto s = std::make_shared<Shape>();
  s->graphics().beginFill(rgb, alpha);
  s->graphics().drawRect(x, y, w, h);
  s->graphics().endFill();
  return s;
}

inline std::shared_ptr<Shape> circleShape(double cx, double cy, double r, std::uint32_t rgb,
                                          double alpha = 1) {
  auto s = std::make_shared<Shape>();
  s->graphics().beginFill(rgb, alpha);
  s->graphics().drawCircle(cx, cy, r);
  s->graphics().endFill();
  return s;
}

// The subtree drawn on a transparent picture of the given size, at its own transform.
inline PixelBuffer picture(const DisplayObject& root, int w, int h) {
  PixelBuffer p(w, h);
  renderSubtree(root, p, root.matrix(), root.alpha);
  return p;
}

// What a renderer that has kept nothing draws.
inline PixelBuffer freshFrame(const DisplayObject& stage) {
  StageRenderer r;
  return r.render(stage);
}

}  // namespace rt::test
