#include "platform/sdl/SdlWindow.h"

#include "platform/sdl/SdlKeys.h"

namespace ug {

SdlWindow::SdlWindow(const std::string& title, int width, int height, bool fullScreen) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | (fullScreen ? SDL_WINDOW_FULLSCREEN : 0);
  Window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (Window == nullptr) return;
  Context = SDL_GL_CreateContext(Window);
  SDL_ShowCursor(SDL_DISABLE);  // the game draws its own pointer
}

SdlWindow::~SdlWindow() {
  if (Context) SDL_GL_DeleteContext(Context);
  if (Window) SDL_DestroyWindow(Window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::Pump() {
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: open = false; break;
      case SDL_KEYDOWN:
        if (int vk = VirtualKey(e.key.keysym.sym)) Down.insert(vk);
        break;
      case SDL_KEYUP:
        if (int vk = VirtualKey(e.key.keysym.sym)) Down.erase(vk);
        break;
      case SDL_MOUSEMOTION: Pointer = {e.motion.x, e.motion.y}; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          HasFocus = false;
          Down.clear();
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          HasFocus = true;
        }
        break;
      default: break;
    }
  }
  return open;
}

void SdlWindow::Apply(int width, int height, bool fullScreen) {
  if (!Window) return;
  SDL_SetWindowFullscreen(Window, fullScreen ? SDL_WINDOW_FULLSCREEN : 0);
  SDL_SetWindowSize(Window, width, height);
  if (!fullScreen) SDL_SetWindowPosition(Window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

glm::ivec2 SdlWindow::ViewSize() {
  int w = 0, h = 0;
  if (Window) SDL_GL_GetDrawableSize(Window, &w, &h);
  return {w, h};
}

void SdlWindow::MovePointer(glm::ivec2 inView) {
  if (Window) SDL_WarpMouseInWindow(Window, inView.x, inView.y);
  Pointer = inView;
}

}  // namespace ug
