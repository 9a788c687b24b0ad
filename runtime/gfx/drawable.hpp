#pragma once
// Display objects that draw their own content implement this. Only renderers call it.
#include <memory>

typedef struct _cairo cairo_t;

namespace rt {

class Drawable {
 public:
  virtual ~Drawable() = default;
  // Draws the object's own content (not its children) in its local coordinates; the context's
  // matrix already maps local space to the target, and alpha is applied by the caller.
  virtual void drawContent(cairo_t* cr) const = 0;
  // Content that other objects may show too: drawables returning the same token draw the same
  // content (and bounds), so renderers may share its pictures between them. The token is
  // immutable and changes when the content does. Null: the content is the object's own.
  virtual std::shared_ptr<const void> sharedContent() const { return nullptr; }
};

}  // namespace rt
