#pragma once
// A 32-bit image with alpha that code draws into. Pixels are stored premultiplied; the colour
// arguments and results of this API are plain 0xAARRGGBB.
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/core/geometry.hpp"
#include "runtime/device/pixels.hpp"
#include "runtime/gfx/blend_mode.hpp"

namespace rt {

class Bitmap;
class DisplayObject;

class BitmapData {
 public:
  static constexpr int kMaxSide = 8192;

  // Throws std::invalid_argument for a side below 0 or above kMaxSide. An opaque image
  // (transparent false) keeps alpha 0xFF everywhere.
  BitmapData(int width, int height, bool transparent = true, std::uint32_t fillArgb = 0xFFFFFFFF);
  // Takes decoded pixels (premultiplied, as PixelBuffer holds them).
  explicit BitmapData(PixelBuffer pixels, bool transparent = true);
  ~BitmapData();
  BitmapData(const BitmapData&) = delete;
  BitmapData& operator=(const BitmapData&) = delete;

  int width() const { return pixels_ ? pixels_->width : 0; }
  int height() const { return pixels_ ? pixels_->height : 0; }
  Rect rect() const { return {0, 0, double(width()), double(height())}; }
  bool transparent() const { return transparent_; }
  bool disposed() const { return !pixels_; }

  // Sets every pixel of the area (clipped to the image) to the colour; no blending.
  void fillRect(const Rect& area, std::uint32_t argb);
  void fill(std::uint32_t argb) { fillRect(rect(), argb); }
  // Fully transparent (opaque black for an opaque image).
  void clear() { fill(0); }
  // 0 outside the image.
  std::uint32_t getPixel32(int x, int y) const;
  void setPixel32(int x, int y, std::uint32_t argb);

  // Draws `source` with `m` mapping its pixels to this image's. Drawing an image into itself
  // works on a copy.
  void draw(const BitmapData& source, const Matrix& m = {}, double alpha = 1,
            BlendMode blend = BlendMode::Normal, bool smoothing = false);
  // Draws a display object and its children as the stage would show them, with `m` in place
  // of the object's own position, scale and rotation and `alpha` in place of its own alpha;
  // its visibility is ignored, its children's is not.
  void draw(const DisplayObject& source, const Matrix& m = {}, double alpha = 1,
            BlendMode blend = BlendMode::Normal);

  // Frees the pixels; the image becomes 0 x 0 and every later call does nothing.
  void dispose();
  std::shared_ptr<BitmapData> clone() const;

  // Premultiplied pixels (empty after dispose).
  const PixelBuffer& pixels() const;
  // Replaces the pixels (same premultiplied layout); the size may change.
  void setPixels(PixelBuffer pixels);
  // Bumped by every change.
  std::uint64_t version() const { return version_; }

  // Shared storage for renderers, kept alive while a picture refers to it.
  const std::shared_ptr<PixelBuffer>& storage() const { return pixels_; }

 private:
  friend class Bitmap;
  void changed();
  void attach(Bitmap* b) { viewers_.push_back(b); }
  void detach(Bitmap* b);

  std::shared_ptr<PixelBuffer> pixels_;
  bool transparent_ = true;
  std::uint64_t version_ = 0;
  std::vector<Bitmap*> viewers_;
};

using BitmapDataPtr = std::shared_ptr<BitmapData>;

namespace argb {
// Plain 0xAARRGGBB to the premultiplied pixel and back.
std::uint32_t premultiply(std::uint32_t argb);
std::uint32_t unpremultiply(std::uint32_t pixel);
}  // namespace argb

}  // namespace rt
