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
  // The same, touching only the whole pixels inside `clip` (this image's pixels).
  void draw(const BitmapData& source, const Matrix& m, double alpha, BlendMode blend,
            bool smoothing, const Rect& clip);
  // Draws a display object and its children as the stage would show them, with `m` in place
  // of the object's own position, scale and rotation and `alpha` in place of its own alpha;
  // its visibility is ignored, its children's is not.
  void draw(const DisplayObject& source, const Matrix& m = {}, double alpha = 1,
            BlendMode blend = BlendMode::Normal);
  // The same, touching only the whole pixels inside `clip` (this image's pixels); what is
  // drawn there is what the unclipped draw would put there, and only `clip` counts as changed.
  void draw(const DisplayObject& source, const Matrix& m, double alpha, BlendMode blend,
            const Rect& clip);

  // Frees the pixels; the image becomes 0 x 0 and every later call does nothing.
  void dispose();
  std::shared_ptr<BitmapData> clone() const;

  // Premultiplied pixels (empty after dispose).
  const PixelBuffer& pixels() const;
  // Replaces the pixels (same premultiplied layout); the size may change.
  void setPixels(PixelBuffer pixels);
  // Bumped by every change.
  std::uint64_t version() const { return version_; }
  // The area whose pixels may differ from those at `version` of this image (empty when none,
  // the whole image when that is no longer known). Renderers repaint only this much.
  Rect changedSince(std::uint64_t version) const;
  // Names this image among all others, for renderers that remember versions.
  std::uint64_t id() const { return id_; }

  // Shared storage for renderers, kept alive while a picture refers to it.
  const std::shared_ptr<PixelBuffer>& storage() const { return pixels_; }

 private:
  friend class Bitmap;
  struct Change {
    std::uint64_t version;
    int x0, y0, x1, y1;
  };
  // Records the change of the pixels [x0, x1) x [y0, y1) (already clipped to the image).
  void changed(int x0, int y0, int x1, int y1);
  void changedAll() { changed(0, 0, width(), height()); }
  void changedIn(const Rect& area);
  // Whole pixels whose centres lie in the area, clipped to the image; false when none.
  bool pixelsOf(const Rect& area, int& x0, int& y0, int& x1, int& y1) const;
  void drawImage(const BitmapData& source, const Matrix& m, double alpha, BlendMode blend,
                 bool smoothing, const Rect& clip);
  void attach(Bitmap* b) { viewers_.push_back(b); }
  void detach(Bitmap* b);

  std::shared_ptr<PixelBuffer> pixels_;
  bool transparent_ = true;
  std::uint64_t version_ = 0;
  std::uint64_t id_;
  // The latest changes, oldest first; the oldest absorbs older ones, so every change after
  // version 0 is inside some entry.
  std::vector<Change> changes_;
  std::vector<Bitmap*> viewers_;
};

using BitmapDataPtr = std::shared_ptr<BitmapData>;

namespace argb {
// Plain 0xAARRGGBB to the premultiplied pixel and back.
std::uint32_t premultiply(std::uint32_t argb);
std::uint32_t unpremultiply(std::uint32_t pixel);
}  // namespace argb

}  // namespace rt
