#pragma once
// The benchmark scene: 60 gradient-filled vector objects on a 1280 x 768 stage, half of them
// rotated, over a gradient background; and the masked full-stage layer of the spreading and
// eating levels.
#include <chrono>
#include <memory>
#include <vector>

#include "runtime/core/stage.hpp"
#include "runtime/gfx/bitmap.hpp"
#include "runtime/gfx/shape.hpp"

namespace sfbench {

struct Scene {
  std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>();
  std::vector<std::shared_ptr<rt::Shape>> objects;  // the 60, in drawing order
  std::vector<rt::Point> home;                      // their starting positions
  std::vector<double> baseRotation;
};

Scene makeScene(int count = 60);

// The cover (cached as a bitmap) masked by a full-stage layer that the brush erases.
struct MaskedLayer {
  std::shared_ptr<rt::Shape> cover;
  std::shared_ptr<rt::Sprite> holder;
  std::shared_ptr<rt::BitmapData> layer, brush;
  std::shared_ptr<rt::Bitmap> layerView;
  std::shared_ptr<rt::Shape> path;
  std::shared_ptr<rt::Shape> tool;
  // One brush step at a stage point, as the levels do it.
  void brushAt(double x, double y);
};

MaskedLayer addMaskedLayer(Scene& scene);

// Milliseconds per frame, and their median and 90th percentile.
struct FrameTimes {
  std::vector<double> ms;
  double median();
  double p90();
};

class FrameClock {
 public:
  void start() { t0_ = std::chrono::steady_clock::now(); }
  double stopMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0_)
        .count();
  }

 private:
  std::chrono::steady_clock::time_point t0_;
};

}  // namespace sfbench
