#pragma once
// The service's local store "Lumaro_data" (the only key used is "UDID").
#include <optional>
#include <string>

namespace sf::lumaro {

class Data {
 public:
  static constexpr const char* STORE_NAME = "Lumaro_data";
  // Writes and flushes; a failing flush is only logged.
  static void save(const std::string& key, const std::string& value);
  static std::optional<std::string> load(const std::string& key);
  static void clear();
};

}  // namespace sf::lumaro
