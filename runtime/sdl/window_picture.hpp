#pragma once
// Copies the stage picture onto the window's surface: one to one when the window is 1280 x
// 768 (only the areas that changed), else stretched to the window exactly, x and y
// independently, with linear filtering. The picture's alpha is ignored, which shows its
// premultiplied colours as if over black.
#include <SDL.h>

#include <vector>

#include "runtime/core/geometry.hpp"
#include "runtime/device/pixels.hpp"

namespace rt::sdl {

// Draws `picture` onto `target`; `changed` lists the picture's areas that differ from what
// the target shows (null: everything). Returns the target areas drawn, for the window to
// update; none when nothing changed.
std::vector<SDL_Rect> drawPicture(const PixelBuffer& picture, const std::vector<Rect>* changed,
                                  SDL_Surface* target);

}  // namespace rt::sdl
