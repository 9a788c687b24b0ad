#include "lumaro/extension/lumaro_extension.hpp"

#include <stdexcept>

#include "platform/device_id/device_id_extension.hpp"

namespace sf::lumaro {

namespace {
std::unique_ptr<LumaroExtension>& instance() {
  static std::unique_ptr<LumaroExtension> i;
  return i;
}
}  // namespace

LumaroExtension::LumaroExtension(std::unique_ptr<platform::ExtensionContext> context)
    : context_(std::move(context)) {}

LumaroExtension& LumaroExtension::service() {
  auto& i = instance();
  if (!i) {
    auto context = platform::createExtensionContext(CONTEXT_ID);
    if (!context) throw std::runtime_error("The native extension context could not be created");
    i.reset(new LumaroExtension(std::move(context)));
  }
  return *i;
}

void LumaroExtension::init(const std::string&) { service(); }

bool LumaroExtension::isSupported() {
  try {
    return service().context_->call("isSupported").value_or("false") == "true";
  } catch (const std::exception&) {
    return false;
  }
}

std::string LumaroExtension::uniqueId(const std::string& type) {
  return context_->call("deviceUniqueId", type).value_or("");
}

std::string LumaroExtension::version() {
  const std::string implementation =
      context_->call("implementation").value_or(IMPLEMENTATION_DEFAULT);
  const std::string native = context_->call("version").value_or(VERSION_DEFAULT);
  return std::string(VERSION) + "." + implementation + "." + native;
}

void LumaroExtension::dispose() { instance().reset(); }

void LumaroExtension::disposeService() { instance().reset(); }

}  // namespace sf::lumaro
