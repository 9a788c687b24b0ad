#pragma once
// A native extension's context as the game's wrappers call it: named functions with one text
// argument, answering a text or nothing (the call failed).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace sf::platform {

class ExtensionContext {
 public:
  virtual ~ExtensionContext() = default;
  virtual std::optional<std::string> call(std::string_view function,
                                          std::string_view argument = {}) = 0;
};

}  // namespace sf::platform
