#pragma once
// The desktop front end: one window showing the stage, and the desktop's input turned into
// the runtime's input, on the real clock.
//
// - The window opens at 1280 x 768 and can be resized; F11 toggles full screen. The stage
//   picture is stretched to the window exactly, x and y independently.
// - Left mouse button and the first finger of a touch screen -> pointer down/move/up in
//   stage units, one move per movement event the system reports. Later fingers are ignored.
// - Keys: see key_map.hpp. F11 and, while the virtual accelerometer is in use, its keys
//   (Left/Right, A/D, S) belong to the front end and do not reach the game: on a phone they
//   are not keys but a way of holding the device. Held keys do not repeat.
// - Focus lost or minimised -> deactivate; focus back or restored -> activate.
// - Closing the window -> "exiting", then the loop ends once it has been delivered.
// - The hand cursor shows while the object under the pointer asks for it.
// - Motion: the first accelerometer SDL finds, else the virtual one (virtual_accelerometer
//   .hpp); readings every kReadingIntervalMs ms. With motion off the game is told that
//   there is no accelerometer.
#include <functional>
#include <memory>
#include <string>

#include "runtime/device/pixels.hpp"

namespace rt {
class Runtime;
}

namespace rt::sdl {

struct FrontEndOptions {
  std::string title = "Sugarfrost";
  int width = 1280;
  int height = 768;
  bool fullscreen = false;
  bool motion = true;
};

class FrontEnd {
 public:
  // Draws the stage and returns its picture (1280 x 768), which stays valid until the
  // next call. Called once per display frame, after the tick.
  using Painter = std::function<const PixelBuffer&()>;

  // Opens the window; throws std::runtime_error when there is no display.
  FrontEnd(Runtime& runtime, FrontEndOptions options = {});
  ~FrontEnd();
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  // Without a painter the window shows a plain fill.
  void setPainter(Painter painter);
  // Runs until the application exits or the window is closed.
  void run();

  bool hasSensor() const;
  bool motionEnabled() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rt::sdl
