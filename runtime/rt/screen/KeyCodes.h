// The runtime's key codes for SDL keys: letters as their capitals, digits as themselves, and the
// usual codes for editing, navigation and the phone's back and menu keys.
#pragma once

#include <SDL2/SDL_keycode.h>

#include <cstdint>

namespace rt {

// The key code for the SDL key; 0 for a key with no code.
uint32_t keyCodeOf(SDL_Keycode key);

}  // namespace rt
