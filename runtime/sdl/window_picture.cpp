/*
 * Wraps the picture's pixels in a temporary SDL surface and copies them to the target. Equal sizes
 * allow a copy of just the changed areas; otherwise the whole picture is stretched. The returned
 * rectangles are in target pixels, and the list is empty when nothing was drawn.
 */
#include "runtime/sdl/window_picture.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

namespace rt::sdl {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Whole pixels covering `r`, inside the picture.
SDL_Rect pixelsOf(const Rect& r, int width, int height) {
  // Rounds outwards so that partly covered pixels are included: x from 10.4 to 20.2 becomes 10 to
  // 21, 11 pixels wide. An area outside the picture shrinks to zero size.
  int x0 = std::clamp(static_cast<int>(std::floor(r.x)), 0, width);
  int y0 = std::clamp(static_cast<int>(std::floor(r.y)), 0, height);
  int x1 = std::clamp(static_cast<int>(std::ceil(r.right())), 0, width);
  int y1 = std::clamp(static_cast<int>(std::ceil(r.bottom())), 0, height);
  return {x0, y0, x1 - x0, y1 - y0};
}

void stretch(SDL_Surface* source, SDL_Surface* target) {
  if (source->format->format == target->format->format) {
    SDL_SoftStretchLinear(source, nullptr, target, nullptr);
    return;
  }
  // Linear stretching needs both in one 32-bit format; other targets get the plain kind.
  if (target->format->BytesPerPixel == 4) {
    // The copy takes the target's format; if converting or stretching fails, the plain scaled blit
    // below takes over.
    SurfacePtr same(SDL_ConvertSurface(source, target->format, 0), SDL_FreeSurface);
    if (same && SDL_SoftStretchLinear(same.get(), nullptr, target, nullptr) == 0) return;
  }
  SDL_BlitScaled(source, nullptr, target, nullptr);
}

}  // namespace

std::vector<SDL_Rect> drawPicture(const PixelBuffer& picture, const std::vector<Rect>* changed,
                                  SDL_Surface* target) {
  std::vector<SDL_Rect> drawn;
  if (picture.empty() || !target) return drawn;
  // RGB888 is 0x00RRGGBB in a native uint32: the alpha byte is not read.
  SurfacePtr source(SDL_CreateRGBSurfaceWithFormatFrom(
                        const_cast<std::uint32_t*>(picture.argb.data()), picture.width,
                        picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_RGB888),
                    SDL_FreeSurface);
  if (!source) return drawn;
  SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_NONE);
  if (target->w != picture.width || target->h != picture.height) {
    // A stretched change has no exact target rectangle here, so one changed area redraws
    // everything and an empty list draws nothing.
    if (changed && changed->empty()) return drawn;
    stretch(source.get(), target);
    drawn.push_back({0, 0, target->w, target->h});
    return drawn;
  }
  if (!changed) {
    drawn.push_back({0, 0, picture.width, picture.height});
  } else {
    for (const Rect& r : *changed) {
      SDL_Rect p = pixelsOf(r, picture.width, picture.height);
      if (p.w > 0 && p.h > 0) drawn.push_back(p);
    }
  }
  for (SDL_Rect r : drawn) {
    // SDL_BlitSurface writes the clipped rectangle back into its target argument, so it gets a
    // copy.
    SDL_Rect at = r;
    SDL_BlitSurface(source.get(), &r, target, &at);
  }
  return drawn;
}

}  // namespace rt::sdl
