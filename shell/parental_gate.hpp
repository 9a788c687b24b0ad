#pragma once
// The grown-up check in front of every page outside the game: a small modal card with four
// shapes, each showing a number of dots. Pressing and holding them from the fewest dots to the
// most lets the page open; a wrong shape, a press let go too soon or the close button shuts
// the card and leaves the game as it was. No words, so no language to translate.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "runtime/core/container.hpp"
#include "runtime/gfx/shape.hpp"
#include "shell/outside_page.hpp"

namespace sf {

class ParentalGate : public rt::Sprite {
 public:
  enum class Result { Passed, Failed, Cancelled };
  static constexpr const char* NAME = "parentalGate";
  static constexpr const char* CLOSE_BUTTON = "close_area";  // the name the bot closes cards by
  static constexpr int SHAPES = 4;
  static constexpr double HOLD_MS = 600;

  // Dots on each shape, left to right: four different counts from 1 to 9.
  using Counts = std::array<int, SHAPES>;
  static Counts randomCounts(std::uint32_t seed);

  ParentalGate(Counts counts, std::function<void(Result)> done);
  ~ParentalGate() override;

  // The shape a grown-up presses next ("shape0".."shape3"), or nullptr once all are held.
  rt::DisplayObjectPtr nextShape() const;
  int held() const { return held_; }
  const char* typeName() const override { return "ParentalGate"; }

  // A gate that shows itself in `parent` (kept on top of everything else there) for each page.
  static OutsideGate in(std::shared_ptr<rt::DisplayObjectContainer> parent);

 private:
  void press(int shape);
  void release();
  void holdDone();
  void drawRing(double fraction);
  void finish(Result r);

  Counts counts_;
  std::array<int, SHAPES> order_{};  // shape indices from the fewest dots to the most
  std::function<void(Result)> done_;
  std::array<rt::SpritePtr, SHAPES> shapes_;
  std::shared_ptr<rt::Shape> ring_;
  int held_ = 0;
  int pressing_ = -1;
  double pressedAt_ = 0;
  std::uint64_t holdTimer_ = 0;
  bool finished_ = false;
  rt::ListenerKey frameKey_;
  bool framing_ = false;
};

}  // namespace sf
