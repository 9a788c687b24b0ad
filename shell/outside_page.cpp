#include "shell/outside_page.hpp"

#include "runtime/core/log.hpp"
#include "runtime/device/device.hpp"

namespace sf {

bool openOutsidePage(const std::string& url) {
  auto* device = rt::DeviceServices::current();
  if (!device) {
    rt::log::write("[shell] ", "no device services to open an outside page");
    return false;
  }
  return device->urls().open(url);
}

}  // namespace sf
