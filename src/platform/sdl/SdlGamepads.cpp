/*
 * Turns SDL controller events into key codes for the caller. Handle opens and closes pads as they
 * come and go, and passes buttons and the left stick of open pads to Keys, which holds the state
 * per pad and returns the key to report. Pads are told apart by SDL's instance id, which stays the
 * same while a pad is connected.
 */
#include "platform/sdl/SdlGamepads.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace ug {
namespace {

std::optional<pad::TControl> ControlOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return pad::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return pad::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return pad::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return pad::DpadRight;
    case SDL_CONTROLLER_BUTTON_A: return pad::A;
    case SDL_CONTROLLER_BUTTON_B: return pad::B;
    case SDL_CONTROLLER_BUTTON_START: return pad::Start;
    case SDL_CONTROLLER_BUTTON_X:
      return pad::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return pad::Y;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return pad::RightShoulder;
    default: return std::nullopt;
  }
}

}  // namespace

// Ready records whether the subsystem started, so the destructor quits it only to match a
// successful init; SDL counts these calls.
SdlGamepads::SdlGamepads() : Ready(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {}

SdlGamepads::~SdlGamepads() {
  Open.clear();  // the controllers close before their subsystem goes
  if (Ready) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Returns true for each controller event type listed, even if no key results, and false for the
// rest. Keys are appended to pressed, which is never cleared here; a zero from Keys means there is
// nothing to report.
bool SdlGamepads::Handle(const SDL_Event& e, std::vector<int>& pressed) {
  const auto send = [&](int key) {
    if (key != 0) pressed.push_back(key);
  };
  switch (e.type) {
    // Controllers present at start come as added too.
    case SDL_CONTROLLERDEVICEADDED: Add(e.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: Remove(e.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // Unmapped buttons and pads that are not open stop here, so a late event cannot leave state
      // in Keys for a pad already removed.
      if (const auto control = ControlOf(e.cbutton.button); control && IsOpen(e.cbutton.which)) {
        send(Keys.Set(e.cbutton.which, *control, e.type == SDL_CONTROLLERBUTTONDOWN));
      }
      return true;
    case SDL_CONTROLLERAXISMOTION: {
      const Uint8 axis = e.caxis.axis;
      if ((axis == SDL_CONTROLLER_AXIS_LEFTX || axis == SDL_CONTROLLER_AXIS_LEFTY) && IsOpen(e.caxis.which)) {
        send(Keys.SetAxis(e.caxis.which, axis == SDL_CONTROLLER_AXIS_LEFTY, e.caxis.value));
      }
      return true;
    }
    default: return false;
  }
}

std::string SdlGamepads::Name() const {
  if (Open.empty()) return {};
  const char* name = SDL_GameControllerName(Open.front().Controller.get());
  return name ? name : "";
}

void SdlGamepads::Add(int deviceIndex) {
  // The added event carries a device index, while later events carry an instance id, so the id is
  // read from the opened controller. The early returns close this handle through its deleter; for
  // a duplicate that only undoes the extra count, and the first handle stays open.
  std::unique_ptr<SDL_GameController, TCloser> controller(SDL_GameControllerOpen(deviceIndex));
  if (!controller) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller.get()));
  // Opening a controller twice only counts it twice: keep the first.
  if (id < 0 || IsOpen(id)) return;
  Open.push_back({id, std::move(controller)});
}

void SdlGamepads::Remove(SDL_JoystickID id) {
  // Whatever it held goes up: the hero does not walk on after the pad.
  Keys.Drop(id);
  std::erase_if(Open, [id](const TPad& p) { return p.Id == id; });
}

bool SdlGamepads::IsOpen(SDL_JoystickID id) const {
  return std::any_of(Open.begin(), Open.end(), [id](const TPad& p) { return p.Id == id; });
}

}  // namespace ug
