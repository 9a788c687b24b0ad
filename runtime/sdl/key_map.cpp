/*
 * A stateless lookup that takes an SDL key code to one of the runtime's keys; several codes may
 * share a result, and a code with no case falls through to Key::Other instead of failing.
 */
#include "runtime/sdl/key_map.hpp"

#include <SDL.h>

namespace rt::sdl {

Key keyFor(int code) {
  switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Back;
    case SDLK_F1:
    case SDLK_MENU:
    case SDLK_APPLICATION:
      return Key::Menu;
    case SDLK_AC_SEARCH:
      return Key::Search;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    default:
      return Key::Other;
  }
}

}  // namespace rt::sdl
