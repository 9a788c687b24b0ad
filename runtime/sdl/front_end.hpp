#pragma once
// The desktop front end: one window showing the stage, and the desktop's input turned into
// the runtime's input, on the real clock.
//
// - The window opens at 1280 x 768 and can be resized; F11 toggles full screen. The stage
//   picture is stretched to the window exactly, x and y independently (window_picture.hpp).
//   It is drawn on the window's own surface, without a GPU context: opening one costs more
//   start-up time and memory than the copy saves. Only changes are shown.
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
// - On the manual clock (the bot plays in the window) run() is not used: each tick's picture
//   is shown and the window's events handled right after it. Closing the window then throws
//   WindowClosed out of that tick.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/core/geometry.hpp"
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
  // False while the bot plays: the desktop's pointer, touches and keys do not reach the game
  // (F11 still toggles full screen).
  bool desktopInput = true;
};

class WindowClosed : public std::runtime_error {
 public:
  WindowClosed() : std::runtime_error("the window was closed") {}
};

class FrontEnd {
 public:
  // The stage picture (1280 x 768) and the areas that differ from the one before (null:
  // all of it); both stay valid until the next call of the painter.
  struct Picture {
    const PixelBuffer* pixels = nullptr;
    const std::vector<Rect>* changed = nullptr;
  };
  // Draws the stage and returns its picture. Called once per display frame, after the tick.
  using Painter = std::function<Picture()>;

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
