#pragma once
// Images from an address or from bytes. Only PNG is understood; anything else is a clean
// failure (logged with "[image] ", then onFailure).
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "runtime/device/http.hpp"
#include "runtime/device/pixels.hpp"

namespace rt {

struct ImageCallbacks {
  std::function<void(PixelBuffer)> onImage;
  std::function<void(const std::string& why)> onFailure;
};

class ImageLoader {
 public:
  explicit ImageLoader(HttpClient& http) : http_(http) {}

  // Downloads and decodes; one of the two callbacks follows, between frames, unless the
  // returned request is cancelled first.
  [[nodiscard]] HttpRequest load(std::string url, ImageCallbacks callbacks);

  // Decodes bytes at once (nullopt and a log line when they are not a PNG image).
  static std::optional<PixelBuffer> fromBytes(std::span<const std::uint8_t> bytes);

 private:
  HttpClient& http_;
};

}  // namespace rt
