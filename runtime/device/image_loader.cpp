#include "runtime/device/image_loader.hpp"

#include <memory>

#include "runtime/core/log.hpp"
#include "runtime/device/png.hpp"
#include "runtime/device/secrets.hpp"

namespace rt {

HttpRequest ImageLoader::load(std::string url, ImageCallbacks callbacks) {
  auto cb = std::make_shared<ImageCallbacks>(std::move(callbacks));
  const std::string logUrl = secrets::mask(url);
  HttpCallbacks http;
  http.onComplete = [cb, logUrl](const HttpResponse& r) {
    auto image = decodePng(r.body);
    if (!image) {
      log::write("[image] ", logUrl + ": the answer is not a PNG image");
      if (cb->onFailure) cb->onFailure("not a PNG image");
      return;
    }
    if (cb->onImage) cb->onImage(std::move(*image));
  };
  http.onFailure = [cb](const HttpError& e) {
    if (cb->onFailure) cb->onFailure(e.message);
  };
  return http_.get(std::move(url), std::move(http));
}

std::optional<PixelBuffer> ImageLoader::fromBytes(std::span<const std::uint8_t> bytes) {
  auto image = decodePng(bytes);
  if (!image) log::write("[image] ", "bytes are not a PNG image");
  return image;
}

}  // namespace rt
