#pragma once
// The game's window through SDL2: an OpenGL 3.3 core context, keys and pointer as the game
// polls them, and the window's own events.
#include <set>
#include <string>

#include <SDL.h>

#include "platform/Input.h"

namespace ug {

class SdlWindow final : public IInput {
 public:
  SdlWindow(const std::string& title, int width, int height, bool fullScreen);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  bool Ready() const { return Context != nullptr; }
  // Handles the pending events; false once the window has been asked to close.
  bool Pump();
  void Swap() { SDL_GL_SwapWindow(Window); }
  void SetVSync(bool on) { SDL_GL_SetSwapInterval(on ? 1 : 0); }
  // Makes the window match the wanted mode.
  void Apply(int width, int height, bool fullScreen);
  bool Focused() const { return HasFocus; }

  bool IsKeyDown(int virtualKey) override { return Down.count(virtualKey) != 0; }
  glm::ivec2 PointerInView() override { return Pointer; }
  glm::ivec2 ViewSize() override;
  void MovePointer(glm::ivec2 inView) override;

 private:
  SDL_Window* Window = nullptr;
  SDL_GLContext Context = nullptr;
  std::set<int> Down;
  glm::ivec2 Pointer{0, 0};
  bool HasFocus = true;
};

}  // namespace ug
