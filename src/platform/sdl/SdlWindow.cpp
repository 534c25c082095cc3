/*
 * Keeps the game's window and OpenGL context, and turns SDL's events into polled state (keys down,
 * pads, pointer) and an ordered queue of window events. Pump drains SDL's queue and fills both;
 * keyboard and pad presses meet in Press, so handlers see them alike. Pointer positions pass
 * through ToGame on the way in and ToWindow on the way out, which are inverses over the same
 * fitted screen. The constructor can stop early, so Ready has to be asked before drawing.
 */
#include "platform/sdl/SdlWindow.h"

#include <cmath>
#include <utility>

#include "platform/FontPage.h"
#include "platform/Video.h"
#include "platform/ScreenFit.h"
#include "platform/sdl/SdlKeys.h"

namespace ug {
namespace {

// 0 stands for a button the game has no number for, such as a side button; Pump then moves the
// pointer but queues no event.
int MouseButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 3;
    default: return 0;
  }
}

}  // namespace

// Each failure leaves Context null, which is how Ready reports it; the destructor copes with a
// missing window or context.
SdlWindow::SdlWindow(const std::string& title, int width, int height, bool fullScreen, glm::ivec2 windowSize)
    : GameSize(width, height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
  // The GL attributes have to be set before the window is created, since SDL chooses the window's
  // pixel format from them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Leaving full screen when the focus goes is the game's own decision.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // The player may resize the window; a HiDPI display draws at its own pixels.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                 (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (windowSize.x <= 0 || windowSize.y <= 0) windowSize = {width, height};
  Window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowSize.x, windowSize.y,
                            flags);
  if (Window == nullptr) return;
  SDL_SetWindowMinimumSize(Window, MinWindowWidth, MinWindowHeight);
  Context = SDL_GL_CreateContext(Window);
  SDL_ShowCursor(SDL_DISABLE);  // the game draws its own pointer
  SDL_StartTextInput();
}

// The context goes before the window it was made for, and the video subsystem after both.
SdlWindow::~SdlWindow() {
  if (Context) SDL_GL_DeleteContext(Context);
  if (Window) SDL_DestroyWindow(Window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Handles the whole queue even after a quit, so events behind it are not lost. The result belongs
// to this call: a later call that meets no SDL_QUIT returns true again. Events grows until
// TakeEvents empties it.
bool SdlWindow::Pump() {
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: open = false; break;
      case SDL_KEYDOWN:
        if (int vk = VirtualKey(e.key.keysym.sym)) {
          Down.insert(vk);
          Press(vk, e.key.repeat != 0, (e.key.keysym.mod & KMOD_CTRL) != 0);
        }
        break;
      case SDL_KEYUP:
        if (int vk = VirtualKey(e.key.keysym.sym)) Down.erase(vk);
        break;
      case SDL_TEXTINPUT:
        // One text event may hold several UTF-8 characters; each byte of the converted text
        // becomes a Character event of its own.
        for (unsigned char c : ToFontPage(e.text.text)) Events.push_back({TWindowEvent::Character, c, Pointer});
        break;
      case SDL_MOUSEMOTION:
        Pointer = ToGame(e.motion.x, e.motion.y);
        Events.push_back({TWindowEvent::MouseMove, 0, Pointer});
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        Pointer = ToGame(e.button.x, e.button.y);
        if (int button = MouseButton(e.button.button)) {
          Events.push_back({e.type == SDL_MOUSEBUTTONDOWN ? TWindowEvent::MouseDown : TWindowEvent::MouseUp, button, Pointer});
        }
        break;
      case SDL_MOUSEWHEEL:
        if (e.wheel.y != 0) {
          // With reversed scrolling SDL flips the sign, so it is turned back: a flipped -1 counts
          // as 1 notch away from the player.
          const int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
          Events.push_back({TWindowEvent::Wheel, notches, Pointer});
        }
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          // Nothing counts as held once the focus is gone, so a key let go over another window
          // cannot stay down in IsKeyDown or IsPadDown.
          Down.clear();
          Pads.ReleaseAll();
          Events.push_back({TWindowEvent::FocusLost, 0, Pointer});
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          Events.push_back({TWindowEvent::FocusGained, 0, Pointer});
        } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          // This just records who asked. The loop's result changes on the SDL_QUIT that SDL sends
          // when its last window is closed.
          ClosedByPlayer = true;
        }
        break;
      // Pad presses are queued like keys but do not enter Down: IsPadDown answers for them, not
      // IsKeyDown.
      default: {
        std::vector<int> pressed;
        if (Pads.Handle(e, pressed)) {
          for (int vk : pressed) Press(vk, false);
        }
        break;
      }
    }
  }
  return open;
}

void SdlWindow::Press(int virtualKey, bool repeat, bool control) {
  Events.push_back({repeat ? TWindowEvent::KeyRepeat : TWindowEvent::KeyDown, virtualKey, Pointer, control});
  // Keys that type a control character: text input does not report them.
  if (virtualKey == vk::Backspace || virtualKey == vk::Enter || virtualKey == vk::Escape || virtualKey == vk::Tab) {
    // The virtual-key codes of these four equal their ASCII control characters (8, 13, 27 and 9),
    // so the code serves as the character. It follows the key event, and repeats send it too.
    Events.push_back({TWindowEvent::Character, virtualKey, Pointer});
  }
}

// Full screen wins over the minimised and border settings. Otherwise the window leaves full screen
// first, because border, size and position are meant for the windowed state. GameSize is set
// before any branch, since pointer mapping depends on it in each of them.
void SdlWindow::Apply(const TVideo& video, int width, int height, glm::ivec2 windowSize) {
  if (!Window) return;
  GameSize = {width, height};
  if (windowSize.x <= 0 || windowSize.y <= 0) windowSize = {width, height};
  if (video.FullScreen.Active) {
    if (Minimised()) SDL_RestoreWindow(Window);
    SDL_SetWindowFullscreen(Window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_RaiseWindow(Window);
    return;
  }
  SDL_SetWindowFullscreen(Window, 0);
  SDL_SetWindowBordered(Window, video.Main.Bordered ? SDL_TRUE : SDL_FALSE);
  // A minimised window keeps its old size; windowSize takes effect with a later Apply that shows
  // the window.
  if (video.Minimised) {
    SDL_MinimizeWindow(Window);
    return;
  }
  if (Minimised()) SDL_RestoreWindow(Window);
  SDL_SetWindowSize(Window, windowSize.x, windowSize.y);
  SDL_SetWindowPosition(Window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  SDL_ShowWindow(Window);
}

bool SdlWindow::FullScreen() const {
  // SDL's desktop full-screen flag includes this bit, so the test holds for the mode that Apply
  // and the constructor set.
  return Window && (SDL_GetWindowFlags(Window) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool SdlWindow::Minimised() const {
  return Window && (SDL_GetWindowFlags(Window) & SDL_WINDOW_MINIMIZED) != 0;
}

// Measures the display the window is on, or display 0 when there is no window or SDL cannot tell;
// 1024 × 768 is the answer if the mode cannot be read.
glm::ivec2 SdlWindow::DesktopSize() const {
  SDL_DisplayMode mode;
  const int display = Window ? SDL_GetWindowDisplayIndex(Window) : 0;
  if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) != 0) return {1024, 768};
  return {mode.w, mode.h};
}

glm::ivec2 SdlWindow::WindowSize() const {
  int w = 0, h = 0;
  if (Window) SDL_GetWindowSize(Window, &w, &h);
  return {w, h};
}

glm::ivec2 SdlWindow::DrawableSize() {
  int w = 0, h = 0;
  if (Window) SDL_GL_GetDrawableSize(Window, &w, &h);
  return {w, h};
}

// Window points to the game's pixels through the fitted screen: beside a 4:3 screen in a
// wider view they run below 0 and past its width.
glm::ivec2 SdlWindow::ToGame(int x, int y) {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(Window, &ww, &wh);
  const glm::ivec2 drawable = DrawableSize();
  // With a side of zero there is nothing to divide by, so the point passes through unchanged.
  if (ww <= 0 || wh <= 0 || drawable.x <= 0 || drawable.y <= 0) return {x, y};
  const TScreenFit port = FitScreen(GameSize.x, GameSize.y, drawable.x, drawable.y);
  // Window points become drawable pixels first, as the two differ on a HiDPI display: x = 100 in a
  // window 800 points wide with 1600 pixels gives px = 200.
  const double px = static_cast<double>(x) * drawable.x / ww, py = static_cast<double>(y) * drawable.y / wh;
  // The fit's Y counts from the bottom, as OpenGL does, while SDL's y counts from the top. With a
  // drawable 1200 high, Y = 50 and Height = 1000, the screen's top edge lies at 150.
  const double top = drawable.y - port.Y - port.Height;
  // Floor keeps points left of or above the screen negative: -0.5 becomes -1, where a plain cast
  // would give 0, a point on the screen.
  return {static_cast<int>(std::floor((px - port.X) / port.Scale - port.Margin)),
          static_cast<int>(std::floor((py - top) / port.Scale))};
}

// Undoes ToGame step by step, so a change to the mapping in one has to be made in the other.
glm::ivec2 SdlWindow::ToWindow(glm::ivec2 game) {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(Window, &ww, &wh);
  const glm::ivec2 drawable = DrawableSize();
  if (ww <= 0 || wh <= 0 || drawable.x <= 0 || drawable.y <= 0) return game;
  const TScreenFit port = FitScreen(GameSize.x, GameSize.y, drawable.x, drawable.y);
  const double top = drawable.y - port.Y - port.Height;
  const double px = port.X + (game.x + port.Margin) * port.Scale;
  const double py = top + game.y * port.Scale;
  return {static_cast<int>(px * ww / drawable.x), static_cast<int>(py * wh / drawable.y)};
}

void SdlWindow::MovePointer(glm::ivec2 inView) {
  if (Window) {
    const glm::ivec2 at = ToWindow(inView);
    SDL_WarpMouseInWindow(Window, at.x, at.y);
  }
  // Set at once so that PointerInView gives the new place before the warp's motion event reaches
  // Pump.
  Pointer = inView;
}

}  // namespace ug
