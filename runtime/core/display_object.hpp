#pragma once
// The base of everything on the display list.
#include <memory>
#include <string>

#include "runtime/core/events.hpp"
#include "runtime/core/filters.hpp"
#include "runtime/core/geometry.hpp"

namespace rt {

class DisplayObjectContainer;
class Stage;

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject() = default;
  ~DisplayObject() override;

  std::string name;
  double x = 0, y = 0;
  double scaleX = 1, scaleY = 1;
  double rotation = 0;  // degrees, clockwise on screen
  double alpha = 1;
  bool visible = true;
  // Pointer input: whether this object can be the target of a press.
  bool mouseEnabled = true;
  // Whether the hand cursor shows over it (when it or an ancestor has listeners or buttonMode).
  bool buttonMode = false;
  bool useHandCursor = true;
  bool cacheAsBitmap = false;
  // Its scale changes from frame to frame (a keyframe tween): renderers may show it and what
  // it holds resampled from one picture kept for every scale, instead of drawing each scale.
  bool scaleTweened = false;
  FilterList filters;
  // The art symbol this object was made from, if any (for tools and tree dumps).
  std::string symbol;

  DisplayObjectContainer* parent() const { return parent_; }
  // The stage this object is on, or null when it is not on the display list.
  Stage* stage() const;
  bool onStage() const { return stage() != nullptr; }

  // An object shows only where its mask is opaque. The mask itself is not drawn and takes no
  // pointer input, on the display list or off it.
  void setMask(std::shared_ptr<DisplayObject> mask);
  bool isMask() const { return maskUses_ > 0; }
  const std::shared_ptr<DisplayObject>& mask() const { return mask_; }

  // Local to parent.
  Matrix matrix() const { return Matrix::fromTransform(x, y, scaleX, scaleY, rotation); }
  // Local to stage (or to the root when not on the stage).
  Matrix concatenatedMatrix() const;
  Point localToGlobal(Point local) const { return concatenatedMatrix().apply(local); }
  Point globalToLocal(Point global) const { return concatenatedMatrix().inverted().apply(global); }

  // Bounds of this object and its visible descendants, in targetSpace's coordinates
  // (null: the root's space). Invisible children do not count; this object's own
  // visibility does not matter.
  Rect getBounds(const DisplayObject* targetSpace) const;
  // Width and height in the parent's space; setting them changes the scale.
  double width() const;
  double height() const;
  void setWidth(double w);
  void setHeight(double h);

  // Bounding boxes in stage space overlap.
  bool hitTestObject(const DisplayObject& other) const;
  // Stage point inside the bounds (shapeFlag false) or the drawn content (true).
  bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;

  // Pointer dragging: the object follows the pointer in its parent's space.
  void startDrag(bool lockCenter = false);
  void stopDrag();

  // What this object draws itself, in local space (not its children).
  virtual Rect contentBounds() const { return {}; }
  // Whether a local point lies on what this object draws. Shapes make this exact.
  virtual bool contentHit(Point local) const { return contentBounds().contains(local); }
  // Deepest pointer target under a stage point, honouring visibility, mouse flags and masks.
  virtual DisplayObject* pointerTarget(Point stagePoint);

  virtual const char* typeName() const { return "DisplayObject"; }

  // Changes counter for renderers that retain pictures: bumped by anything that cannot be
  // seen in the public fields (content, text, frame).
  std::uint64_t contentVersion() const { return contentVersion_; }
  void touchContent() { ++contentVersion_; }

  EventDispatcher* propagationParent() const override;

 protected:
  std::shared_ptr<void> keepAlive() override;
  // Bounds of this object alone plus children, in the space given by `toTarget` (local→target).
  virtual Rect boundsIn(const Matrix& toTarget) const;
  bool maskAllows(Point stagePoint) const;
  // False for a mask, except while its own shape is being probed.
  bool takesPointer() const;

 private:
  friend class DisplayObjectContainer;
  DisplayObjectContainer* parent_ = nullptr;
  std::shared_ptr<DisplayObject> mask_;
  std::uint64_t contentVersion_ = 0;
  int maskUses_ = 0;
  int timelineDepth_ = -1;  // >= 0 when placed by an animated sprite's timeline
  friend class AnimatedSprite;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace rt
