/*
 * Drives the frame loop: callers advance a manual clock or poll the real one, and each due frame
 * runs one tick that delivers queued work, fires timers, moves the display and draws. Input and
 * other outside data become closures in one queue, so their handlers run inside a tick. Timers and
 * tweens read the same time value, which the clock methods set before they start a tick.
 */
#include "runtime/core/runtime.hpp"

#include <algorithm>
#include <utility>

#include "runtime/core/animated_sprite.hpp"

namespace rt {
namespace {
// Runtimes on one thread nest: the constructor saves the previous pointer and the destructor
// restores it, so they must be destroyed in reverse order of creation.
thread_local Runtime* currentRuntime = nullptr;

void collectSprites(DisplayObject& o, std::vector<std::shared_ptr<AnimatedSprite>>& out) {
  if (auto* a = dynamic_cast<AnimatedSprite*>(&o))
    out.push_back(std::static_pointer_cast<AnimatedSprite>(a->shared_from_this()));
  if (auto* c = dynamic_cast<DisplayObjectContainer*>(&o))
    for (auto& k : c->children()) collectSprites(*k, out);
}
}  // namespace

Runtime::Runtime(ClockKind clock)
    : clock_(clock),
      realStart_(std::chrono::steady_clock::now()),
      stage_(std::make_shared<Stage>()),
      timers_([this] { return nowMs_; }),
      tweens_([this] { return nowMs_; }),
      input_(*stage_),
      previous_(currentRuntime) {
  currentRuntime = this;
  scheduleNextFrame();
}

Runtime::~Runtime() {
  // Game objects may outlive the stage's children list teardown; detach readers first.
  accelerometers_.clear();
  stage_->removeChildren();
  currentRuntime = previous_;
}

Runtime* Runtime::current() { return currentRuntime; }

double Runtime::frameIntervalMs() const {
  if (intervalOverrideMs_ > 0) return intervalOverrideMs_;
  // Frame rates below 1 count as 1, which also rules out division by zero.
  return 1000.0 / std::max(1.0, stage_->frameRate);
}

void Runtime::setFrameIntervalMs(double ms) {
  intervalOverrideMs_ = std::max(0.0, ms);
  // Counting restarts from the present. At 100 ms after 5 frames, a new interval of 50 puts the
  // next frame at 100 + 1 * 50 = 150. Zero or less restores the stage's rate.
  baseMs_ = nowMs_;
  baseFrame_ = frames_run_;
  scheduleNextFrame();
}

void Runtime::scheduleNextFrame() {
  nextFrameMs_ = baseMs_ + static_cast<double>(frames_run_ - baseFrame_ + 1) * frameIntervalMs();
}

void Runtime::advance(double ms) {
  // With 40 ms frames, advancing 100 from 0 ticks at 40 and 80, then leaves the clock at 100 with
  // the next frame due at 120.
  double target = nowMs_ + std::max(0.0, ms);
  // Frame times accumulate from the last frame, so a run of frames has no drift.
  while (nextFrameMs_ <= target + 1e-9) {
    nowMs_ = nextFrameMs_;
    tick();
    scheduleNextFrame();
  }
  nowMs_ = std::max(nowMs_, target);
}

void Runtime::advanceFrames(int n) {
  for (int i = 0; i < n; ++i) {
    nowMs_ = std::max(nowMs_, nextFrameMs_);
    tick();
    scheduleNextFrame();
  }
}

double Runtime::runDue() {
  double real =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - realStart_)
          .count();
  if (real + 1e-9 >= nextFrameMs_) {
    // One call runs at most one tick, at the real time. With 40 ms frames, one due at 40 but run
    // at 200 makes the next due at max(80, 220) = 220.
    nowMs_ = real;
    tick();
    // After a stall, do not try to catch up with a burst of frames.
    nextFrameMs_ = std::max(nextFrameMs_ + frameIntervalMs(), real + frameIntervalMs() * 0.5);
  }
  return std::max(0.0, nextFrameMs_ - real);
}

void Runtime::post(std::function<void()> item) { queue_.push_back(std::move(item)); }

void Runtime::queuePointerDown(Point p) {
  post([this, p] { input_.pointerDown(p); });
}
void Runtime::queuePointerMove(Point p) {
  post([this, p] { input_.pointerMove(p); });
}
void Runtime::queuePointerUp(Point p) {
  post([this, p] { input_.pointerUp(p); });
}
void Runtime::queueKey(Key key, bool down, int code) {
  post([this, key, down, code] { app_.deliverKey(key, code, down); });
}
void Runtime::queueLifecycle(const char* type) {
  // Copied because the caller's characters may be gone when the item runs.
  std::string t(type);
  post([this, t] { app_.deliverLifecycle(t); });
}

void Runtime::queueAcceleration(double x, double y, double z) {
  post([this, x, y, z] {
    // A reader attached during delivery waits for the next reading; a detached one is skipped,
    // since its raw pointer may dangle.
    auto readers = accelerometers_;  // a handler may make or drop readers
    for (auto* a : readers)
      if (std::find(accelerometers_.begin(), accelerometers_.end(), a) != accelerometers_.end())
        a->deliver(x, y, z, nowMs_);
  });
}

std::uint64_t Runtime::addPoller(std::function<void()> poll) {
  pollers_.emplace_back(nextPoller_, std::move(poll));
  return nextPoller_++;
}

void Runtime::removePoller(std::uint64_t handle) {
  std::erase_if(pollers_, [&](const auto& p) { return p.first == handle; });
}

void Runtime::requestPrepare(std::shared_ptr<const DisplayObject> root) {
  if (!root) return;
  if (prepareRequests_.size() >= kPrepareRequests) prepareRequests_.erase(prepareRequests_.begin());
  prepareRequests_.push_back(std::move(root));
}

std::vector<std::shared_ptr<const DisplayObject>> Runtime::takePrepareRequests() {
  return std::exchange(prepareRequests_, {});
}

void Runtime::attachAccelerometer(Accelerometer* a) { accelerometers_.push_back(a); }

void Runtime::detachAccelerometer(Accelerometer* a) { std::erase(accelerometers_, a); }

void Runtime::tick() {
  Runtime* outer = currentRuntime;
  currentRuntime = this;
  ++frames_run_;
  const auto started = std::chrono::steady_clock::now();

  // 1. Outside sources, then queued items.
  auto pollers = pollers_;
  // Runs over a copy, so a poll may add or remove pollers without breaking the loop.
  for (auto& [_, poll] : pollers) poll();
  std::deque<std::function<void()>> items;
  // Swapped out after polling, so items the pollers post still run in this tick, while items
  // posted by these handlers wait for the next.
  items.swap(queue_);
  for (auto& item : items) item();

  // 2. Timers.
  timers_.fireDue(nowMs_);

  // 3. Display.
  advanceDisplay();
  frames_.runAll();
  tweens_.step(nowMs_);

  // 4. Picture.
  using Ms = std::chrono::duration<double, std::milli>;
  const auto drawn = std::chrono::steady_clock::now();
  tickMsBeforePicture_ = Ms(drawn - started).count();
  if (renderer_) renderer_();
  tickMsBeforePicture_ = 0;
  if (tickObserver_)
    tickObserver_(Ms(drawn - started).count(),
                  Ms(std::chrono::steady_clock::now() - drawn).count());
  currentRuntime = outer;
}

void Runtime::advanceDisplay() {
  std::vector<std::shared_ptr<AnimatedSprite>> sprites;
  // The list is fixed before any sprite steps: sprites added by a step wait a frame, and those
  // that left the stage are skipped.
  collectSprites(*stage_, sprites);
  for (auto& s : sprites)
    if (s->stage() == stage_.get()) s->tickFrame();
}

}  // namespace rt
