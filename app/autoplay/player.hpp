#pragma once
// The bot's hands and eyes: pointer input on the manual clock, the device's sensor, pictures.
//
// The sensor is live, as in the window: it sends its reading every 50 ms, at rest (0, 0, 1)
// unless the bot holds the device tilted or shakes it. In pointer mode the bot never moves
// the device and plays the tilt and the shake with the pointer alternatives.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/stage_painter.hpp"
#include "runtime/core/geometry.hpp"
#include "runtime/core/timers.hpp"

namespace rt {
class Runtime;
}

namespace sf::app::bot {

enum class Motion {
  Pointer,  // a sensor at rest; tilt and shake with the pointer
  Sensor,   // tilt and shake the device
};

class Player {
 public:
  static constexpr double kReadingMs = 50;

  Player(rt::Runtime& runtime, Motion motion, std::optional<std::filesystem::path> screenshots);
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  rt::Runtime& runtime() { return rt_; }
  Motion motion() const { return motion_; }

  // ---- Time and the pointer ----
  void wait(double seconds);
  bool waitFor(const std::function<bool()>& done, double seconds);
  void press(rt::Point p);
  void moveTo(rt::Point p);
  void release(rt::Point p);
  void tap(rt::Point p);
  // Moves in `steps` even steps, pressed or not.
  void glide(rt::Point from, rt::Point to, int steps);

  // ---- The device ----
  void holdDevice(double x, double y, double z);
  void restDevice() { holdDevice(0, 0, 1); }

  // ---- Pictures (only with a screenshots folder) ----
  void picture(const std::string& name);
  // A picture under `name` only the first time it is asked for.
  void pictureOnce(const std::string& name);

 private:
  rt::Runtime& rt_;
  Motion motion_;
  std::optional<std::filesystem::path> screenshots_;
  StagePainter painter_;
  std::vector<std::string> pictured_;
  double x_ = 0, y_ = 0, z_ = 1;
  rt::TimerId sensor_ = 0;
};

}  // namespace sf::app::bot
