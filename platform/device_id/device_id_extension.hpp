#pragma once
// The stand-in for the publisher's device-id extension (context "com.lumaro.Plugin").
//
// "deviceUniqueId" answers an id made at random the first time it is asked for on this
// installation and kept in the application place: the players are children, so it is never a
// hardware or advertising id and says nothing about the device. "isSupported" answers "true",
// "version" "1" and "implementation" "standin"; any other function fails.
#include <functional>
#include <memory>
#include <string>

#include "platform/device_id/extension_context.hpp"

namespace rt {
class Files;
}

namespace sf::platform {

class DeviceIdExtension : public ExtensionContext {
 public:
  static constexpr const char* CONTEXT_ID = "com.lumaro.Plugin";
  static constexpr const char* ID_FILE = "deviceid/vendor.id";

  explicit DeviceIdExtension(rt::Files& files) : files_(files) {}
  std::optional<std::string> call(std::string_view function, std::string_view argument) override;

 private:
  rt::Files& files_;
};

// 32 lowercase hexadecimal digits from the system's random source.
std::string randomId();

// Makes the context of an extension by its id, as the platform would; null when this device
// has no such extension (the stand-in is switched off in the configuration, or no device
// services run). Tests may replace the maker.
using ExtensionMaker =
    std::function<std::unique_ptr<ExtensionContext>(const std::string& contextId)>;
std::unique_ptr<ExtensionContext> createExtensionContext(const std::string& contextId);
void setExtensionMaker(ExtensionMaker maker);  // empty: the default

}  // namespace sf::platform
