#pragma once
// The stage picture fills the window exactly, stretched in x and y independently, so a
// window point maps to the stage by two separate factors.
#include "runtime/core/geometry.hpp"
#include "runtime/core/stage.hpp"

namespace rt::sdl {

inline Point windowToStage(double wx, double wy, int windowWidth, int windowHeight) {
  double w = windowWidth > 0 ? windowWidth : Stage::kWidth;
  double h = windowHeight > 0 ? windowHeight : Stage::kHeight;
  return {wx * Stage::kWidth / w, wy * Stage::kHeight / h};
}

// Touch positions come normalised to 0..1 over the window.
inline Point touchToStage(double nx, double ny) {
  return {nx * Stage::kWidth, ny * Stage::kHeight};
}

}  // namespace rt::sdl
