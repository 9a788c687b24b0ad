#pragma once
// A display object with a plain rectangle of content, for tests of the core alone.
#include "runtime/core/container.hpp"

namespace rt::test {

class Box : public Sprite {
 public:
  Box(double w, double h, double left = 0, double top = 0) : w_(w), h_(h), l_(left), t_(top) {}
  Rect contentBounds() const override { return {l_, t_, w_, h_}; }

 private:
  double w_, h_, l_, t_;
};

inline std::shared_ptr<Box> box(double w, double h, double left = 0, double top = 0) {
  return std::make_shared<Box>(w, h, left, top);
}

}  // namespace rt::test
