#pragma once
// A virtual game controller for tests: SDL's virtual joystick, plugged in as a game
// controller for the object's life.
#include <SDL.h>

#include <memory>

namespace ug::test {

// A virtual game controller, plugged in for the object's life: its buttons and axes are
// numbered as SDL's controller buttons and axes.
class TVirtualPad {
 public:
  explicit TVirtualPad(const char* name) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = name;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index >= 0) Stick.reset(SDL_JoystickOpen(index));
  }
  ~TVirtualPad() {
    if (!Stick) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(Stick.get());
    Stick.reset();
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id) {
        SDL_JoystickDetachVirtual(i);
        break;
      }
    }
  }
  TVirtualPad(const TVirtualPad&) = delete;
  TVirtualPad& operator=(const TVirtualPad&) = delete;

  bool Plugged() const { return Stick != nullptr; }
  void Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(Stick.get(), button, down ? SDL_PRESSED : SDL_RELEASED);
  }
  void Axis(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(Stick.get(), axis, value); }

 private:
  struct TCloser {
    void operator()(SDL_Joystick* j) const { SDL_JoystickClose(j); }
  };
  std::unique_ptr<SDL_Joystick, TCloser> Stick;
};

}  // namespace ug::test
