#pragma once
// Display objects that draw their own content implement this. Only renderers call it.
typedef struct _cairo cairo_t;

namespace rt {

class Drawable {
 public:
  virtual ~Drawable() = default;
  // Draws the object's own content (not its children) in its local coordinates; the context's
  // matrix already maps local space to the target, and alpha is applied by the caller.
  virtual void drawContent(cairo_t* cr) const = 0;
};

}  // namespace rt
