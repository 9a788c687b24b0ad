#pragma once
// The runtime: owns the stage, the clock and every queue, and runs the tick.
//
// One tick, in this order:
//   1. pollers run (network), then queued items are delivered one at a time: input,
//      accelerometer readings, lifecycle events, network completions;
//   2. due delays, intervals and timers fire in due-time order;
//   3. the display advances: each animated sprite on the stage takes its frame step (parents
//      before children, in child order), then per-frame callbacks run, then tweens step;
//   4. the renderer, if any, draws.
// Items queued during a tick are delivered in the next one.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/core/accelerometer.hpp"
#include "runtime/core/input.hpp"
#include "runtime/core/stage.hpp"
#include "runtime/core/timers.hpp"
#include "runtime/core/tween.hpp"

namespace rt {

enum class ClockKind { Manual, Real };

class Runtime {
 public:
  explicit Runtime(ClockKind clock = ClockKind::Manual);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime of this thread (the most recently made one that still lives).
  static Runtime* current();

  Stage& stage() { return *stage_; }
  const std::shared_ptr<Stage>& stagePtr() const { return stage_; }
  Scheduler& timers() { return timers_; }
  TweenEngine& tweens() { return tweens_; }
  FrameCallbacks& frames() { return frames_; }
  Input& input() { return input_; }
  Application& app() { return app_; }

  double nowMs() const { return nowMs_; }
  std::uint64_t frameCount() const { return frames_run_; }
  ClockKind clock() const { return clock_; }

  // ---- Manual clock ----
  // Runs every tick that falls in the next `ms` milliseconds.
  void advance(double ms);
  void advanceFrames(int n);
  // Time between frames; by default 1000 / stage frame rate. Larger values make frames slower.
  void setFrameIntervalMs(double ms);
  double frameIntervalMs() const;

  // ---- Real clock ----
  // Runs the tick if its time has come; returns milliseconds until the next one.
  double runDue();

  // ---- Queues (delivered in phase 1) ----
  void post(std::function<void()> item);
  void queuePointerDown(Point p);
  void queuePointerMove(Point p);
  void queuePointerUp(Point p);
  void queueKey(Key key, bool down = true, int code = 0);
  void queueLifecycle(const char* type);
  void queueAcceleration(double x, double y, double z);
  // Work that polls outside sources at the start of every tick (HTTP); returns a handle.
  std::uint64_t addPoller(std::function<void()> poll);
  void removePoller(std::uint64_t handle);
  void setRenderer(std::function<void()> render) { renderer_ = std::move(render); }
  // While the tick's picture is drawn: how long phases 1 to 3 took (the renderer counts it
  // against its frame budget); 0 at other times.
  double tickMsBeforePicture() const { return tickMsBeforePicture_; }
  // Told after every tick how long phases 1 to 3 and phase 4 took, in milliseconds.
  void setTickObserver(std::function<void(double tickMs, double renderMs)> observe) {
    tickObserver_ = std::move(observe);
  }

  // ---- Pictures ahead of time ----
  // Asks the renderer to make the pictures of `root`, placed as a stage child at its own
  // transform, in frames with time to spare: what the game is about to show. Only the newest
  // kPrepareRequests wait until a renderer takes them.
  void requestPrepare(std::shared_ptr<const DisplayObject> root);
  std::vector<std::shared_ptr<const DisplayObject>> takePrepareRequests();
  static constexpr std::size_t kPrepareRequests = 32;

  // ---- Accelerometer ----
  void setAccelerometerSupported(bool on) { accelSupported_ = on; }
  bool accelerometerSupported() const { return accelSupported_; }
  void attachAccelerometer(Accelerometer* a);
  void detachAccelerometer(Accelerometer* a);

  // One tick at the current time.
  void tick();

 private:
  void advanceDisplay();

  ClockKind clock_;
  double nowMs_ = 0;
  double tickMsBeforePicture_ = 0;
  double intervalOverrideMs_ = 0;
  double nextFrameMs_ = 0;
  // Frame times are counted from a base so long runs do not drift.
  double baseMs_ = 0;
  std::uint64_t baseFrame_ = 0;
  void scheduleNextFrame();
  std::uint64_t frames_run_ = 0;
  std::chrono::steady_clock::time_point realStart_;
  std::shared_ptr<Stage> stage_;
  Scheduler timers_;
  TweenEngine tweens_;
  FrameCallbacks frames_;
  Input input_;
  Application app_;
  std::deque<std::function<void()>> queue_;
  std::vector<std::pair<std::uint64_t, std::function<void()>>> pollers_;
  std::uint64_t nextPoller_ = 1;
  std::function<void()> renderer_;
  std::vector<std::shared_ptr<const DisplayObject>> prepareRequests_;
  std::function<void(double, double)> tickObserver_;
  bool accelSupported_ = false;
  std::vector<Accelerometer*> accelerometers_;
  Runtime* previous_ = nullptr;
};

}  // namespace rt
