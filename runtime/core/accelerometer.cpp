/*
 * Attaches each reader to the current runtime on construction and detaches it on destruction, and
 * dispatches a delivered reading as an event on that reader; with no runtime, isSupported is
 * false.
 */
#include "runtime/core/accelerometer.hpp"

#include "runtime/core/runtime.hpp"

namespace rt {

Accelerometer::Accelerometer() {
  if (auto* r = Runtime::current()) r->attachAccelerometer(this);
}

Accelerometer::~Accelerometer() {
  if (auto* r = Runtime::current()) r->detachAccelerometer(this);
}

bool Accelerometer::isSupported() {
  auto* r = Runtime::current();
  return r && r->accelerometerSupported();
}

void Accelerometer::deliver(double x, double y, double z, double timestampMs) {
  AccelerometerEvent e(x, y, z, timestampMs);
  dispatchEvent(e);
}

}  // namespace rt
