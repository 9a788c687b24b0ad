#include "lumaro/utils/outside.hpp"

#include "runtime/core/log.hpp"
#include "runtime/device/device.hpp"
#include "shell/outside_page.hpp"

namespace sf::lumaro {

bool outsideAllowed(const std::string& url) {
  rt::DeviceServices* device = rt::DeviceServices::current();
  return device && !url.empty() && device->urls().allowed(url);
}

bool openOutside(const std::string& url) {
  if (!outsideAllowed(url)) {
    rt::log::write("[Lumaro] ", "store address refused: not on the allow-list");
    return false;
  }
  return openOutsidePage(url);
}

}  // namespace sf::lumaro
