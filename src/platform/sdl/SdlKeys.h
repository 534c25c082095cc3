#pragma once
// SDL keys as the Windows virtual-key codes config.ini stores.
#include <SDL.h>

namespace ug {

// The virtual-key code of an SDL key, or 0 when it has none the game uses.
int VirtualKey(SDL_Keycode key);

}  // namespace ug
