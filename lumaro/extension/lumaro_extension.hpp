#pragma once
// The wrapper of the publisher's device-id extension (context "com.lumaro.Plugin"). One
// instance, made through service(); making it fails with an error when the platform has no
// such extension.
#include <memory>
#include <string>

#include "platform/device_id/extension_context.hpp"

namespace sf::lumaro {

class LumaroExtension {
 public:
  static constexpr const char* VERSION = "1";
  static constexpr const char* VERSION_DEFAULT = "0";
  static constexpr const char* IMPLEMENTATION_DEFAULT = "unknown";
  static constexpr const char* VENDOR = "vendor";
  static constexpr const char* CONTEXT_ID = "com.lumaro.Plugin";

  // Throws std::runtime_error("The native extension context could not be created").
  static LumaroExtension& service();
  static void init(const std::string& key = "");
  static bool isSupported();

  // The id the extension gives for this device and application; empty when the call fails.
  std::string uniqueId(const std::string& type = VENDOR);
  std::string version();
  // Releases the context; the next service() makes a new one.
  void dispose();
  // Releases it if it was made (at the end of a run).
  static void disposeService();

 private:
  explicit LumaroExtension(std::unique_ptr<platform::ExtensionContext> context);
  std::unique_ptr<platform::ExtensionContext> context_;
};

}  // namespace sf::lumaro
