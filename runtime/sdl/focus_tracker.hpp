#pragma once
// Folds the window's focus and minimise events into the application's active state, so
// that deactivate and activate alternate strictly (minimising also loses focus, and the
// two must not send two deactivations).
#include <optional>

#include "runtime/core/events.hpp"

namespace rt::sdl {

class FocusTracker {
 public:
  // Each returns the lifecycle event to send, if the active state changed.
  std::optional<const char*> focus(bool gained) {
    focused_ = gained;
    return settle();
  }
  std::optional<const char*> minimised(bool yes) {
    minimised_ = yes;
    // A restored window counts as focused until told otherwise: some window managers send
    // no focus event after a restore.
    if (!yes) focused_ = true;
    return settle();
  }
  bool active() const { return active_; }

 private:
  std::optional<const char*> settle() {
    bool now = focused_ && !minimised_;
    if (now == active_) return std::nullopt;
    active_ = now;
    return now ? Event::ACTIVATE : Event::DEACTIVATE;
  }
  bool focused_ = true, minimised_ = false, active_ = true;
};

}  // namespace rt::sdl
