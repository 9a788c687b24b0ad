#pragma once
// A finished picture of one object or layer. Immutable once made; the serial names it.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "runtime/gfx/detail/irect.hpp"
#include "runtime/gfx/detail/surface.hpp"

namespace rt {
class BitmapData;
}

namespace rt::detail {

struct Raster {
  std::uint64_t serial = 0;
  Surface surface;
  // Pixels owned elsewhere (a BitmapData's storage) that the surface shows. Such pixels may
  // change after the frame, so they are never compared with a later picture.
  std::shared_ptr<const void> external;
  // For a BitmapData shown directly: the image and its version, so that a later picture of it
  // can tell what changed in between.
  std::weak_ptr<const BitmapData> source;
  std::uint64_t sourceId = 0, sourceVersion = 0;
  // A layer brought up to date in place: it shares its pixels with the picture numbered
  // `base`, which it replaces, and differs from what that one showed only inside `changed`
  // (raster-local).
  std::uint64_t base = 0;
  IRect changed;
  // Worked out when first asked for (see opaqueBox).
  mutable std::optional<IRect> opaque;

  int width() const { return surface.width(); }
  int height() const { return surface.height(); }
  bool owned() const { return !external; }
  std::size_t bytes() const {
    return owned() ? std::size_t(width()) * std::size_t(height()) * 4 : 0;
  }
};

using RasterPtr = std::shared_ptr<const Raster>;

inline std::uint64_t nextSerial() {
  static std::atomic<std::uint64_t> n{0};
  return ++n;
}

inline RasterPtr makeRaster(Surface s, std::shared_ptr<const void> external = {}) {
  auto r = std::make_shared<Raster>();
  r->serial = nextSerial();
  r->surface = std::move(s);
  r->external = std::move(external);
  return r;
}

}  // namespace rt::detail
