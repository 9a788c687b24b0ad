/*
 * Answers a few named questions, chiefly for an id that stays the same between runs because it is
 * written to a file before it is handed out. createExtensionContext() decides who answers: a maker
 * that was set takes over completely, otherwise the built-in class is used when device services
 * run and the configuration allows it.
 */
#include "platform/device_id/device_id_extension.hpp"

#include <random>

#include "runtime/device/device.hpp"

namespace sf::platform {

namespace {

bool isHexId(const std::string& s) {
  if (s.size() != 32) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

ExtensionMaker& maker() {
  static ExtensionMaker m;
  return m;
}

}  // namespace

std::string randomId() {
  std::random_device source;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  while (out.size() < 32) {
    // Each draw supplies eight digits, four bits at a time from the low end, so four draws fill
    // the 32.
    unsigned value = source();
    for (int i = 0; i < 8 && out.size() < 32; ++i, value >>= 4) out.push_back(kHex[value & 0xF]);
  }
  return out;
}

std::optional<std::string> DeviceIdExtension::call(std::string_view function, std::string_view) {
  if (function == "isSupported") return "true";
  if (function == "version") return "1";
  if (function == "implementation") return "standin";
  if (function != "deviceUniqueId") return std::nullopt;
  auto stored = files_.read(rt::Place::App, ID_FILE);
  if (stored.ok()) {
    std::string id(stored.bytes.begin(), stored.bytes.end());
    // Anything but exactly 32 lowercase hex digits, even a trailing newline, counts as no id and
    // is replaced below.
    if (isHexId(id)) return id;
  }
  std::string id = randomId();
  // An id that could not be kept is not answered, since the next call would draw a different one.
  if (!files_.writeText(rt::Place::App, ID_FILE, id)) return std::nullopt;
  return id;
}

std::unique_ptr<ExtensionContext> createExtensionContext(const std::string& contextId) {
  if (maker()) return maker()(contextId);
  rt::DeviceServices* device = rt::DeviceServices::current();
  if (!device || contextId != DeviceIdExtension::CONTEXT_ID ||
      !device->config().standIn("deviceId"))
    return nullptr;
  return std::make_unique<DeviceIdExtension>(device->files());
}

void setExtensionMaker(ExtensionMaker m) { maker() = std::move(m); }

}  // namespace sf::platform
