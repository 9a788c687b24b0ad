#pragma once
// Praise a small child sees at a level's end, in the delay before the curtain: sparkles
// bursting from the middle and a little cake that jumps and cheers with its arms up. A
// recipe's last level gets a bigger one. It takes no presses and goes away by itself.
#include <memory>

#include "runtime/core/container.hpp"

namespace sf {

class Celebration : public rt::Sprite {
 public:
  static constexpr const char* NAME = "celebration";
  static constexpr double SECONDS = 1.0;      // inside the shortest level end delay
  static constexpr double BIG_SECONDS = 1.6;  // the last level's end waits longer

  // Shown in `parent` at `index` (under the curtain), with its own tweens and removal.
  static std::shared_ptr<Celebration> show(rt::DisplayObjectContainer& parent, int index, bool big);

  explicit Celebration(bool big);
  bool big() const { return big_; }
  const char* typeName() const override { return "Celebration"; }

 private:
  void play();
  bool big_;
};

}  // namespace sf
