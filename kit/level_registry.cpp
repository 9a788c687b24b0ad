/*
 * Stores factories by class name and runs the matching one on each make, so no level is built
 * until asked for; adding a name again replaces its factory.
 */
#include "kit/level_registry.hpp"

#include <stdexcept>

#include "runtime/core/log.hpp"

namespace sf::kit {

void LevelRegistry::add(const std::string& className, Factory make) {
  factories_[className] = std::move(make);
}

rt::DisplayObjectPtr LevelRegistry::make(const std::string& className) const {
  auto it = factories_.find(className);
  if (it == factories_.end()) {
    rt::log::write("[shell] ", "no level class named " + className);
    throw std::logic_error("no level class named " + className);
  }
  return it->second();
}

}  // namespace sf::kit
