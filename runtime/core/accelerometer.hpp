#pragma once
// Accelerometer readings in units of g, delivered as events between frames.
#include "runtime/core/events.hpp"

namespace rt {

class AccelerometerEvent : public Event {
 public:
  AccelerometerEvent(double x, double y, double z, double timestampMs)
      : Event(UPDATE),
        accelerationX(x),
        accelerationY(y),
        accelerationZ(z),
        timestamp(timestampMs) {}
  double accelerationX, accelerationY, accelerationZ;
  double timestamp;
  static constexpr const char* UPDATE = "update";
};

// A reader. Every live reader gets every reading. Readings come at the device's default rate.
class Accelerometer : public EventDispatcher {
 public:
  Accelerometer();
  ~Accelerometer() override;
  // Whether the device (or the desktop's virtual sensor) gives readings.
  static bool isSupported();

  void deliver(double x, double y, double z, double timestampMs);
};

}  // namespace rt
