/*
 * Maps an SDL key to the runtime's code, by arithmetic for the contiguous letter, digit and
 * function key ranges and by a switch for the rest. It keeps no state, and left and right
 * modifiers share one code.
 */
#include "rt/screen/KeyCodes.h"

namespace rt {

uint32_t keyCodeOf(SDL_Keycode key) {
  // SDL names letter keys by their lowercase characters, so SDLK_c gives 'A' + 2 = 67.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<uint32_t>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<uint32_t>(key);
  // F1 to F12 give 112 to 123; F13 falls through to 0.
  if (key >= SDLK_F1 && key <= SDLK_F12) return 112 + static_cast<uint32_t>(key - SDLK_F1);
  switch (key) {
    case SDLK_BACKSPACE:
      return 8;
    case SDLK_TAB:
      return 9;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return 13;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return 16;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return 17;
    case SDLK_LALT:
    case SDLK_RALT:
      return 18;
    case SDLK_ESCAPE:
      return 27;
    case SDLK_SPACE:
      return 32;
    case SDLK_PAGEUP:
      return 33;
    case SDLK_PAGEDOWN:
      return 34;
    case SDLK_END:
      return 35;
    case SDLK_HOME:
      return 36;
    case SDLK_LEFT:
      return 37;
    case SDLK_UP:
      return 38;
    case SDLK_RIGHT:
      return 39;
    case SDLK_DOWN:
      return 40;
    case SDLK_DELETE:
      return 46;
    case SDLK_AC_BACK:
      return 16777238;  // the phone's back key
    case SDLK_MENU:
      return 16777234;  // the phone's menu key
    default:
      return 0;
  }
}

}  // namespace rt
