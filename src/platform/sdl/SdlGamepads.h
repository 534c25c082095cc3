#pragma once
// Gamepads through SDL's game controller API: every controller plugged in is opened, at
// start or later, and closed when it goes; its buttons and left stick become the keys of
// TPadKeys.
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/Gamepad.h"

namespace ug {

class SdlGamepads {
 public:
  // A game without the controller subsystem simply has no pads.
  SdlGamepads();
  ~SdlGamepads();
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;

  // Takes a controller event: false when the event is not one. The keys the pad pressed
  // are appended to `pressed`.
  bool Handle(const SDL_Event& e, std::vector<int>& pressed);
  bool Holds(int key) const { return Keys.Holds(key); }
  // Lets go of every control, as a keyboard is let go when the window loses the focus; a
  // control still down counts again when it next moves.
  void ReleaseAll() { Keys.DropAll(); }
  // The name of the pad plugged in first, "" when there is none.
  std::string Name() const;

 private:
  struct TCloser {
    void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
  };
  struct TPad {
    SDL_JoystickID Id;
    std::unique_ptr<SDL_GameController, TCloser> Controller;
  };
  void Add(int deviceIndex);
  void Remove(SDL_JoystickID id);
  bool IsOpen(SDL_JoystickID id) const;

  bool Ready = false;
  std::vector<TPad> Open;
  TPadKeys Keys;
};

}  // namespace ug
