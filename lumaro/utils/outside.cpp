/*
 * Lets an address through to openOutsidePage only when outsideAllowed accepts it; empty addresses,
 * and any address while no device services are current, are refused before openOutside returns.
 */
#include "lumaro/utils/outside.hpp"

#include "runtime/core/log.hpp"
#include "runtime/device/device.hpp"
#include "shell/outside_page.hpp"

namespace sf::lumaro {

bool outsideAllowed(const std::string& url) {
  rt::DeviceServices* device = rt::DeviceServices::current();
  return device && !url.empty() && device->urls().allowed(url);
}

void openOutside(const std::string& url, std::function<void(bool opened)> then) {
  if (!outsideAllowed(url)) {
    rt::log::write("[Lumaro] ", "store address refused: not on the allow-list");
    if (then) then(false);
    return;
  }
  openOutsidePage(url, std::move(then));
}

}  // namespace sf::lumaro
