#pragma once
// The root of the display list: a fixed 1280 x 768 unit stage.
#include "runtime/core/container.hpp"

namespace rt {

enum class StageAlign { Center, TopLeft };
enum class StageScaleMode { ExactFit, ShowAll, NoBorder, NoScale };
enum class DisplayState { Normal, FullScreen, FullScreenInteractive };

class Stage : public DisplayObjectContainer {
 public:
  static constexpr double kWidth = 1280;
  static constexpr double kHeight = 768;

  double stageWidth() const { return kWidth; }
  double stageHeight() const { return kHeight; }
  // Display frames per second.
  double frameRate = 30;
  StageAlign align = StageAlign::Center;
  StageScaleMode scaleMode = StageScaleMode::ShowAll;
  DisplayState displayState = DisplayState::Normal;

  // The stage takes a press where nothing else does.
  DisplayObject* pointerTarget(Point stagePoint) override;
  const char* typeName() const override { return "Stage"; }
};

}  // namespace rt
