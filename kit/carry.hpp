#pragma once
// Carrying a sprite with the pointer to one of several drop targets.
//
// The sprite is dragged locked to its centre and brought in front; its release is heard on
// the whole stage (the pointer may lift over a gap in the picture). A release over a target
// whose condition holds drops it there (the drag stops, the target's `dropped` runs). A
// release elsewhere either snaps it back to its home in 1 s (then `snappedBack` runs) or, for
// a sticky carry, changes nothing: the sprite stays on the pointer. `missed` runs at once
// on a snap-back, `snappedBack` when it is home.
#include <functional>
#include <vector>

#include "runtime/core/display_object.hpp"
#include "runtime/core/events.hpp"

namespace sf::kit {

class Level;

class Carry {
 public:
  static constexpr double kSnapBack = 1.0;
  enum class Miss { SnapBack, Stick };

  struct Target {
    // The drop area, found when the release comes (hit test of bounding boxes).
    std::function<rt::DisplayObjectPtr()> area;
    // Whether this target takes the sprite now (empty: always).
    std::function<bool()> accepts;
    std::function<void()> dropped;
  };

  explicit Carry(Level& level) : level_(level) {}

  // Picks `sprite` up where it stands (home = its position now).
  void pickUp(const rt::DisplayObjectPtr& sprite, Miss miss, std::vector<Target> targets,
              std::function<void()> snappedBack = {}, std::function<void()> missed = {});
  // The sprite put at the pointer and following it without a press, its release armed.
  void follow(const rt::DisplayObjectPtr& sprite, Miss miss, std::vector<Target> targets,
              std::function<void()> snappedBack = {}, std::function<void()> missed = {});
  // Stops the drag and lets go of the release, without a drop.
  void letGo();

  bool carrying() const { return sprite_ != nullptr; }
  const rt::DisplayObjectPtr& sprite() const { return sprite_; }
  rt::Point home() const { return home_; }
  void setHome(rt::Point home) { home_ = home; }

 private:
  void armRelease(Miss miss, std::vector<Target> targets, std::function<void()> snappedBack);
  void release();

  Level& level_;
  rt::DisplayObjectPtr sprite_;
  rt::Point home_{};
  Miss miss_ = Miss::SnapBack;
  std::vector<Target> targets_;
  std::function<void()> snappedBack_;
  std::function<void()> missed_;
  rt::ListenerScope release_;
};

}  // namespace sf::kit
