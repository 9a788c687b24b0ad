#pragma once
// Level classes by name ("Cremolo.level1" ...), filled at start-up.
#include <functional>
#include <map>
#include <string>

#include "runtime/core/display_object.hpp"

namespace sf::kit {

class LevelRegistry {
 public:
  using Factory = std::function<rt::DisplayObjectPtr()>;

  void add(const std::string& className, Factory make);
  bool has(const std::string& className) const { return factories_.count(className) != 0; }
  // An unknown name is a programming error: it is logged and throws.
  rt::DisplayObjectPtr make(const std::string& className) const;

 private:
  std::map<std::string, Factory> factories_;
};

}  // namespace sf::kit
