/*
 * Falls back to the stage itself, so a pointer lookup never yields null.
 */
#include "runtime/core/stage.hpp"

namespace rt {

DisplayObject* Stage::pointerTarget(Point stagePoint) {
  if (DisplayObject* hit = DisplayObjectContainer::pointerTarget(stagePoint)) return hit;
  return this;
}

}  // namespace rt
