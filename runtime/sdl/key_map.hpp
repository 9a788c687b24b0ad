#pragma once
// The desktop's keys as the runtime's keys.
#include "runtime/core/input.hpp"

namespace rt::sdl {

// Escape and the Android back key -> Back; F1 and the menu keys -> Menu; the search key ->
// Search; a few named keys; everything else Other (with the SDL key code alongside).
Key keyFor(int sdlKeycode);

}  // namespace rt::sdl
