#include "platform/sdl/SdlMessageBoxes.h"

#include <cstdio>

#include <SDL.h>

#include "platform/Cp1251.h"

namespace ug {

void SdlMessageBoxes::Show(const std::string& text, const std::string& caption, TMsgIcon icon) {
  Uint32 flags = icon == TMsgIcon::Error     ? SDL_MESSAGEBOX_ERROR
                 : icon == TMsgIcon::Warning ? SDL_MESSAGEBOX_WARNING
                                             : SDL_MESSAGEBOX_INFORMATION;
  const std::string body = FromCp1251(text);
  const std::string title = FromCp1251(caption);
  if (SDL_ShowSimpleMessageBox(flags, title.c_str(), body.c_str(), nullptr) != 0) {
    // No display to show it on: the player still learns it from the terminal.
    std::fprintf(stderr, "%s: %s\n", title.c_str(), body.c_str());
  }
}

}  // namespace ug
