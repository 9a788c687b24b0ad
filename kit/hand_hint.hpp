#pragma once
// The hand hint and the hover glow.
//
// `hand_mc` stands at its registration point: the position each level gives for a hint. Its
// child `finger`, the drawn hand bobbing above its fingertip, hangs from there so that the
// fingertip rests on the thing to touch; the kit works the hang out from the target, so a
// level names the target and the position and nothing else.
#include <map>
#include <optional>

#include "runtime/core/display_object.hpp"
#include "runtime/core/events.hpp"

namespace sf::kit {

class Level;

class HandHint {
 public:
  // Press: the fingertip on a point where a press reaches the target. Drop: on its middle (a
  // drop is a test of bounding boxes).
  enum class Aim { Press, Drop };
  // The registration point's usual height above what it points at, for hints the levels do
  // not place themselves (cupboard doors and shelves).
  static constexpr double kHang = 150;
  // How far the drawn hand may bob above where it stands now.
  static constexpr double kBob = 24;

  explicit HandHint(Level& level) : level_(level) {}

  // Shows the hand at (x, y) in the level's space, in front, its fingertip on `target`.
  void point(double x, double y, const rt::DisplayObject& target, Aim aim = Aim::Press);
  // The same with the fingertip on a stage point.
  void pointAtStage(double x, double y, rt::Point fingertip);
  // Registration kHang above the target's press point.
  void pointAt(const rt::DisplayObject& target, Aim aim = Aim::Press);
  void hide();
  void toFront();
  bool shown() const;
  // Where the fingertip rests, in stage coordinates (null without a hand).
  std::optional<rt::Point> fingertip() const;

  // A stage point where a press reaches `target` (its middle when that does), preferring points
  // at or below stage y `minY`; none when no point of it takes presses.
  static std::optional<rt::Point> pressPoint(const rt::DisplayObject& target, double minY = 0);
  // How far the drawn hand reaches above its fingertip now.
  double drawnAbove() const;

 private:
  Level& level_;
};

// The host's glow under the pointer, on every sprite it is armed on.
class HoverGlow {
 public:
  explicit HoverGlow(Level& level) : level_(level) {}
  void arm(rt::DisplayObject& sprite);
  // Off the sprite, and its glow cleared.
  void disarm(rt::DisplayObject& sprite);
  void disarmAll();

 private:
  Level& level_;
  std::map<const rt::DisplayObject*, rt::ListenerScope> armed_;
};

}  // namespace sf::kit
