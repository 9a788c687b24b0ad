#include "shell/outside_page.hpp"

#include <cstdint>

#include "runtime/core/log.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/device/device.hpp"

namespace sf {
namespace {

struct LastOpen {
  const rt::Runtime* runtime = nullptr;
  std::uint64_t tick = 0;
  bool refused = false;
};
LastOpen last;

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

bool outsidePageRefusedThisTick() {
  auto* r = rt::Runtime::current();
  return last.refused && last.runtime == r && last.tick == tickOf(r);
}

}  // namespace sf
