#pragma once
// Loads one picture from the service's image base into a sprite. The picture is checked before
// it is decoded: PNG only, at most kMaxSide pixels a side. On success the client hears first
// (Lumaro::iconLoadedUpdBanner, when a thumbnail is given), then the smoothed bitmap is sized
// (a background to 780 x 300 or 300 x 780, else side x side) and added to the target. A failure
// is only logged; the target stays empty.
#include <memory>
#include <string>

#include "runtime/core/container.hpp"
#include "runtime/device/http.hpp"

namespace sf::lumaro {

class Frame1;

class LoadThumb {
 public:
  static constexpr int kMaxSide = 1024;

  LoadThumb(const std::string& url, std::shared_ptr<rt::DisplayObjectContainer> target,
            bool background = false, bool horizontal = false, double side = 192,
            Frame1* thumbnail = nullptr);
  bool done() const { return !request_.pending(); }

  // Width and height from a PNG's header; false when the bytes are not a PNG.
  static bool pngSize(const std::string& bytes, std::uint32_t& width, std::uint32_t& height);

 private:
  void arrived(const std::string& body);
  std::weak_ptr<rt::DisplayObjectContainer> target_;
  bool background_, horizontal_;
  double side_;
  Frame1* thumbnail_;
  std::string logName_;
  rt::HttpRequest request_;
};

}  // namespace sf::lumaro
