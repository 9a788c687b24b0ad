#pragma once
// The benchmark scene: 60 gradient-filled vector objects on a 1280 x 768 stage, half of them
// rotated, over a gradient background; and the masked full-stage layer of the spreading and
// eating levels.
#include <chrono>
#include <memory>
#include <vector>

#include "runtime/core/stage.hpp"
#include "runtime/gfx/bitmap.hpp"
#include "runtime/gfx/erase_layer.hpp"
#include "runtime/gfx/shape.hpp"

namespace sfbench {

struct Scene {
  std::shared_ptr<rt::Stage> stage;
  std::vector<std::shared_ptr<rt::Shape>> objects;  // the 60, in drawing order
  std::vector<rt::Point> home;                      // their starting positions
  std::vector<double> baseRotation;
};

// On `stage` (a new one when null).
Scene makeScene(int count = 60, std::shared_ptr<rt::Stage> stage = nullptr);

// The spreading's pieces: a cover (cached as a bitmap) masked by the full-stage layer that the
// brush erases, six hidden zones on it and the tool, whose tip touches them.
struct MaskedLayer {
  std::shared_ptr<rt::Sprite> cover;
  std::vector<std::shared_ptr<rt::Shape>> zones;
  std::shared_ptr<rt::Sprite> holder;
  std::shared_ptr<rt::EraseLayer> erase;
  std::shared_ptr<rt::Sprite> tool;
  std::shared_ptr<rt::Shape> tip;
  std::vector<bool> touched = std::vector<bool>(6, false);
  int zonesTouched = 0;
  // One brush step at a stage point, as the levels do it: the tool follows, one circle is
  // wiped, the zones under the tip count once each.
  void brushAt(double x, double y);
};

// The cover fills `area` (the whole stage by default); the zones lie across it.
MaskedLayer addMaskedLayer(Scene& scene, rt::Rect area = {0, 0, 1280, 768});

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
