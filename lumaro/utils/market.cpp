/*
 * Holds the store name for the whole run: the first getInstance call reads it from the device
 * facts, so device services that appear later no longer change it.
 */
#include "lumaro/utils/market.hpp"

#include <algorithm>
#include <cctype>

#include "runtime/device/device.hpp"

namespace sf::lumaro {

Market::Market() {
  rt::DeviceServices* device = rt::DeviceServices::current();
  market_ = device ? device->facts().market : "playstore";
}

Market& Market::getInstance() {
  static Market m;
  return m;
}

std::string Market::fromContentFile(const std::string& fileName) {
  std::string lower = fileName;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::string market = "playstore";
  if (lower.find("samsung") != std::string::npos) market = "samsung";
  // Tested last, so a name containing both words gives "amazon".
  if (lower.find("amazon") != std::string::npos) market = "amazon";
  return market;
}

}  // namespace sf::lumaro
