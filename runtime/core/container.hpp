#pragma once
// Display objects that hold other display objects.
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/core/display_object.hpp"

namespace rt {

class DisplayObjectContainer : public DisplayObject {
 public:
  ~DisplayObjectContainer() override;

  // When false, presses on descendants target this container instead.
  bool mouseChildren = true;

  // Adding a child that has a parent moves it. Returns the child.
  DisplayObjectPtr addChild(DisplayObjectPtr child);
  DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index);
  template <class T>
  std::shared_ptr<T> add(std::shared_ptr<T> child) {
    addChild(child);
    return child;
  }
  // Removing something that is not a child does nothing and returns null.
  DisplayObjectPtr removeChild(const DisplayObject* child);
  DisplayObjectPtr removeChildAt(int index);
  void removeChildren();
  void setChildIndex(const DisplayObject* child, int index);
  int getChildIndex(const DisplayObject* child) const;
  DisplayObjectPtr getChildAt(int index) const;
  // First child with this name, or null.
  DisplayObjectPtr getChildByName(std::string_view name) const;
  template <class T>
  std::shared_ptr<T> child(std::string_view name) const {
    return std::dynamic_pointer_cast<T>(getChildByName(name));
  }
  // A descendant by dotted path, e.g. "toy.item".
  DisplayObjectPtr find(std::string_view path) const;
  template <class T>
  std::shared_ptr<T> findAs(std::string_view path) const {
    return std::dynamic_pointer_cast<T>(find(path));
  }
  // Moves a child to the top.
  void bringToFront(const DisplayObject* child);
  // Itself or a descendant.
  bool contains(const DisplayObject* obj) const;
  int numChildren() const { return static_cast<int>(children_.size()); }
  const std::vector<DisplayObjectPtr>& children() const { return children_; }

  DisplayObject* pointerTarget(Point stagePoint) override;
  const char* typeName() const override { return "DisplayObjectContainer"; }

 protected:
  Rect boundsIn(const Matrix& toTarget) const override;

 private:
  friend class AnimatedSprite;
  DisplayObjectPtr insertAt(DisplayObjectPtr child, std::size_t index);
  void detach(std::size_t index);
  std::vector<DisplayObjectPtr> children_;
};

// A plain container that can be pressed and dragged.
class Sprite : public DisplayObjectContainer {
 public:
  const char* typeName() const override { return "Sprite"; }
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace rt
