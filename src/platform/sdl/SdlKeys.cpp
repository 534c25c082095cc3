/*
 * Maps an SDL keycode to its Windows virtual-key code: runs of neighbouring keys by arithmetic,
 * the rest through a switch. It keeps no state, and 0 stands for "no code", which SdlWindow::Pump
 * takes as a key to ignore.
 */
#include "platform/sdl/SdlKeys.h"

#include "platform/Input.h"

namespace ug {

int VirtualKey(SDL_Keycode key) {
  // SDL's letter keycodes are the lower-case ASCII characters, virtual-key codes the upper-case
  // ones: SDLK_c is two past SDLK_a, so it gives 'A' + 2 = 67.
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return vk::F1 + (key - SDLK_F1);
  // SDL numbers keypad 1 to 9 in a row with 0 after the 9, while virtual-key codes put 0 first. So
  // 1 to 9 become 97 to 105 here, and keypad 0 needs its own case, 96.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 97 + (key - SDLK_KP_1);
  switch (key) {
    case SDLK_BACKSPACE: return vk::Backspace;
    case SDLK_TAB: return vk::Tab;
    case SDLK_RETURN: case SDLK_KP_ENTER: return vk::Enter;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return vk::Shift;
    case SDLK_LCTRL: case SDLK_RCTRL: return vk::Control;
    case SDLK_LALT: case SDLK_RALT: return vk::Alt;
    case SDLK_PAUSE: return 19;
    case SDLK_CAPSLOCK: return 20;
    case SDLK_ESCAPE: return vk::Escape;
    case SDLK_SPACE: return vk::Space;
    case SDLK_PAGEUP: return 33;
    case SDLK_PAGEDOWN: return 34;
    case SDLK_END:
      return vk::End;
    case SDLK_HOME:
      return vk::Home;
    case SDLK_LEFT: return vk::Left;
    case SDLK_UP: return vk::Up;
    case SDLK_RIGHT: return vk::Right;
    case SDLK_DOWN: return vk::Down;
    case SDLK_INSERT: return 45;
    case SDLK_DELETE: return 46;
    case SDLK_KP_0: return 96;
    case SDLK_KP_MULTIPLY: return 106;
    case SDLK_KP_PLUS: return 107;
    case SDLK_KP_MINUS: return 109;
    case SDLK_KP_PERIOD: return 110;
    case SDLK_KP_DIVIDE: return 111;
    case SDLK_SEMICOLON: return 186;
    case SDLK_EQUALS: return 187;
    case SDLK_COMMA:
      return vk::Comma;
    case SDLK_MINUS: return 189;
    case SDLK_PERIOD:
      return vk::Period;
    case SDLK_SLASH: return 191;
    case SDLK_BACKQUOTE: return vk::Backquote;
    case SDLK_LEFTBRACKET: return 219;
    case SDLK_BACKSLASH: return 220;
    case SDLK_RIGHTBRACKET: return 221;
    case SDLK_QUOTE: return 222;
    default: return 0;
  }
}

}  // namespace ug
