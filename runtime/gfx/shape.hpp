#pragma once
// A display object that shows a vector drawing. Presses hit only the drawn geometry.
#include <memory>

#include "runtime/core/display_object.hpp"
#include "runtime/gfx/drawable.hpp"
#include "runtime/gfx/graphics.hpp"

namespace rt {

class Shape : public DisplayObject, public Drawable {
 public:
  Shape() : graphics_(this) {}

  // Drawing through this redraws the shape.
  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }

  Rect contentBounds() const override { return graphics_.bounds(); }
  bool contentHit(Point local) const override { return graphics_.hitTest(local); }
  void drawContent(cairo_t* cr) const override { graphics_.render(cr); }
  std::shared_ptr<const void> sharedContent() const override { return graphics_.token(); }
  const char* typeName() const override { return "Shape"; }

 private:
  Graphics graphics_;
};

using ShapePtr = std::shared_ptr<Shape>;

}  // namespace rt
