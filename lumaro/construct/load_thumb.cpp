/*
 * Fetches a picture and places it, scaled, in a container. The constructor starts the request at
 * once, and the answer then passes the header check, the size limit and the decoder in that order,
 * each of which can end the work with a log line.
 */
#include "lumaro/construct/load_thumb.hpp"

#include "lumaro/lumaro.hpp"
#include "lumaro/requests.hpp"
#include "runtime/core/log.hpp"
#include "runtime/device/device.hpp"
#include "runtime/device/png.hpp"
#include "runtime/gfx/bitmap.hpp"
#include "runtime/gfx/bitmap_data.hpp"

namespace sf::lumaro {

namespace {
constexpr const char* kTag = "[Lumaro] ";
}

// The log name is the part after the last slash. Without a slash, rfind gives npos, and adding 1
// wraps to 0, so the whole address is used.
LoadThumb::LoadThumb(const std::string& url, std::shared_ptr<rt::DisplayObjectContainer> target,
                     bool background, bool horizontal, double side, Frame1* thumbnail)
    : target_(target),
      background_(background),
      horizontal_(horizontal),
      side_(side),
      thumbnail_(thumbnail),
      logName_(url.substr(url.rfind('/') + 1)) {
  rt::DeviceServices* device = rt::DeviceServices::current();
  if (!device) return;
  request_ =
      device->http().get(url,
                         {[this](const rt::HttpResponse& r) { arrived(r.body); },
                          [this](const rt::HttpError& e) {
                            rt::log::write(kTag, "image " + logName_ + " not loaded: " + e.message);
                          }},
                         imageLimits());
}

bool LoadThumb::pngSize(const std::string& bytes, std::uint32_t& width, std::uint32_t& height) {
  // 24 bytes reach to the end of the height: 8 of signature, 4 of chunk length, 4 of chunk type,
  // then width and height with 4 each.
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
      bytes.compare(12, 4, "IHDR") != 0)
    return false;
  auto be32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    // Big-endian: 00 00 01 2C gives 300. The cast keeps bytes from 0x80 up from becoming negative
    // where char is signed.
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  width = be32(16);
  height = be32(20);
  return true;
}

void LoadThumb::arrived(const std::string& body) {
  std::uint32_t w = 0, h = 0;
  if (!pngSize(body, w, h)) {
    rt::log::write(kTag, "image " + logName_ + " is not a PNG picture");
    return;
  }
  // Checked before decoding because a small file can announce a huge picture. A zero side would
  // also divide by zero in the scaling below.
  if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) {
    rt::log::write(
        kTag, "image " + logName_ + " refused: " + std::to_string(w) + " x " + std::to_string(h));
    return;
  }
  auto pixels = rt::decodePng(body);
  if (!pixels) {
    rt::log::write(kTag, "image " + logName_ + " does not decode");
    return;
  }
  auto target = target_.lock();
  // The container is held weakly; if it is gone by now, the picture is dropped without a log line.
  if (!target) return;
  if (thumbnail_) Lumaro::iconLoadedUpdBanner(*thumbnail_);
  auto bitmap =
      std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(std::move(*pixels)), true);
  const double bw = background_ ? (horizontal_ ? 780 : 300) : side_;
  const double bh = background_ ? (horizontal_ ? 300 : 780) : side_;
  // Each axis is scaled on its own, so proportions may change: 256 x 512 at side 192 gets 0.75 and
  // 0.375.
  bitmap->scaleX = bw / static_cast<double>(w);
  bitmap->scaleY = bh / static_cast<double>(h);
  target->addChild(bitmap);
}

}  // namespace sf::lumaro
