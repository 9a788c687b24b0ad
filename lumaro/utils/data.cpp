/*
 * Keeps strings in one named key-value store, which each call reaches through the current device
 * services; without them, saving and clearing do nothing and loading gives nullopt.
 */
#include "lumaro/utils/data.hpp"

#include "runtime/core/log.hpp"
#include "runtime/device/device.hpp"

namespace sf::lumaro {

namespace {
std::shared_ptr<rt::KeyValueStore> store() {
  rt::DeviceServices* device = rt::DeviceServices::current();
  return device ? device->stores().open(Data::STORE_NAME) : nullptr;
}
}  // namespace

void Data::save(const std::string& key, const std::string& value) {
  auto s = store();
  if (!s) return;
  s->set(key, value);
  if (!s->flush()) rt::log::write("[Lumaro] ", "the local store could not be written");
}

std::optional<std::string> Data::load(const std::string& key) {
  auto s = store();
  return s ? s->getString(key) : std::nullopt;
}

void Data::clear() {
  if (auto s = store()) s->clear();
}

}  // namespace sf::lumaro
