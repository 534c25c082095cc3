#pragma once
// The game's window through SDL2: an OpenGL 3.3 core context, keys and pointer as the game
// polls them, and the window's events for the game's handlers. The window can be resized
// (from 800 × 600 up) and full screen keeps the desktop's mode; either way the game's screen
// (800 × 600 or 1024 × 768) is shown as platform/ScreenFit.h fits it, so pointer positions
// are mapped back to the game's pixels. Gamepads come in as the keys they stand for.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>

#include "platform/Input.h"
#include "platform/sdl/SdlGamepads.h"

namespace ug {

struct TVideo;

struct TWindowEvent {
  // KeyRepeat: the system's repeat of a key held down.
  enum TKind { KeyDown, KeyRepeat, Character, MouseMove, MouseDown, MouseUp, Wheel, FocusLost, FocusGained } Kind;
  // virtual key, code-page 1251 character, mouse button (1 left, 2 right, 3 middle), or the
  // wheel's notches (away from the player positive)
  int Value = 0;
  glm::ivec2 At{0, 0};  // the pointer in the game's pixels
  bool Control = false;  // a key went down with Control held
};

class SdlWindow final : public IInput {
 public:
  // For a game screen of width × height, in a window of windowSize (the screen's when none).
  SdlWindow(const std::string& title, int width, int height, bool fullScreen, glm::ivec2 windowSize = {0, 0});
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  bool Ready() const { return Context != nullptr; }
  // Handles the pending events; false once the window has been asked to close.
  bool Pump();
  // The window was closed from the window manager; a quit without it came from a signal.
  bool Closed() const { return ClosedByPlayer; }
  // The events of the last Pump, in order.
  std::vector<TWindowEvent> TakeEvents() { return std::exchange(Events, {}); }
  void Swap() { SDL_GL_SwapWindow(Window); }
  void SetVSync(bool on) { SDL_GL_SetSwapInterval(on ? 1 : 0); }
  // Makes the window match the display the game wants, for a game screen of width × height
  // in a window of windowSize (the screen's when none).
  void Apply(const TVideo& video, int width, int height, glm::ivec2 windowSize = {0, 0});
  bool FullScreen() const;
  bool Minimised() const;
  glm::ivec2 DesktopSize() const;
  // The window's size in points, as the window manager left it.
  glm::ivec2 WindowSize() const;

  bool IsKeyDown(int virtualKey) override { return Down.count(virtualKey) != 0; }
  glm::ivec2 PointerInView() override { return Pointer; }
  // The game's screen in its own pixels.
  glm::ivec2 ViewSize() override { return GameSize; }
  // The drawable size in pixels; the game's screen is fitted into it.
  glm::ivec2 DrawableSize();
  void MovePointer(glm::ivec2 inView) override;
  bool IsPadDown(int virtualKey) override { return Pads.Holds(virtualKey); }
  std::string PadName() override { return Pads.Name(); }
  bool ControlWithKey() override { return KeyControl; }
  // The key event about to be handled: ControlWithKey answers for it.
  void Handling(const TWindowEvent& e) { KeyControl = e.Control; }

 private:
  // A key going down, from the keyboard or a pad.
  void Press(int virtualKey, bool repeat, bool control = false);
  glm::ivec2 ToGame(int x, int y);
  glm::ivec2 ToWindow(glm::ivec2 game);

  SdlGamepads Pads;
  SDL_Window* Window = nullptr;
  SDL_GLContext Context = nullptr;
  std::set<int> Down;
  std::vector<TWindowEvent> Events;
  glm::ivec2 Pointer{0, 0};
  glm::ivec2 GameSize{800, 600};
  bool KeyControl = false;
  bool ClosedByPlayer = false;
};

}  // namespace ug
