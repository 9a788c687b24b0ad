/*
 * Opens pages through the current device's services and stamps each attempt with the runtime, its
 * frame count and the outcome, which outsidePageRefusedThisTick() compares with the present. The
 * overload with `then` packs opening and reporting into one closure for the gate. Without a gate
 * the closure runs at once.
 */
#include "shell/outside_page.hpp"

#include <cstdint>
#include <utility>

#include "runtime/core/log.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/device/device.hpp"

namespace sf {
namespace {

struct LastOpen {
  // Kept as well as the tick, since two runtimes can have equal frame counts.
  const rt::Runtime* runtime = nullptr;
  std::uint64_t tick = 0;
  bool refused = false;
};
LastOpen last;
OutsideGate gate;

std::uint64_t tickOf(const rt::Runtime* r) { return r ? r->frameCount() : 0; }

}  // namespace

bool openOutsidePage(const std::string& url) {
  auto* device = rt::DeviceServices::current();
  const bool opened = device && device->urls().open(url);
  if (!device) rt::log::write("[shell] ", "no device services to open an outside page");
  auto* r = rt::Runtime::current();
  last = {r, tickOf(r), !opened};
  return opened;
}

void setOutsideGate(OutsideGate g) { gate = std::move(g); }
bool outsideGateSet() { return static_cast<bool>(gate); }

void openOutsidePage(const std::string& url, std::function<void(bool opened)> then) {
  auto open = [url, then = std::move(then)] {
    const bool opened = openOutsidePage(url);
    if (then) then(opened);
  };
  if (gate)
    gate(std::move(open));
  else
    open();
}

bool outsidePageRefusedThisTick() {
  auto* r = rt::Runtime::current();
  return last.refused && last.runtime == r && last.tick == tickOf(r);
}

}  // namespace sf
