#include "platform/Gamepad.h"

#include "platform/Input.h"

namespace ug {
namespace {

constexpr TPadRole Roles[pad::Count] = {
    {vk::Up, vk::Up},
    {vk::Down, vk::Down},
    {vk::Left, vk::Left},
    {vk::Right, vk::Right},
    {vk::Up, vk::Up},
    {vk::Down, vk::Down},
    {vk::Left, vk::Left},
    {vk::Right, vk::Right},
    {vk::Space, vk::Enter},
    {0, vk::Escape},
    {0, vk::Escape},
    {0, vk::Backspace},
    {0, 'H'},
    {0, 'Y'},
};

}  // namespace

TPadRole RoleOf(pad::TControl control) {
  return control >= 0 && control < pad::Count ? Roles[control] : TPadRole{0, 0};
}

int StickLean(int before, int value) {
  if (before < 0 && value < -pad::ReleaseAt) return -1;
  if (before > 0 && value > pad::ReleaseAt) return 1;
  if (value <= -pad::PressAt) return -1;
  if (value >= pad::PressAt) return 1;
  return 0;
}

int TPadKeys::Set(int padId, pad::TControl control, bool down) {
  if (control < 0 || control >= pad::Count) return 0;
  TPad& p = Pads[padId];
  if (p[control] == down) return 0;
  // A key another control already holds down is not pressed again: the d-pad and the stick
  // leaning the same way are one arrow.
  const int key = RoleOf(control).Pressed;
  const bool wasDown = key != 0 && Presses(key);
  p[control] = down;
  return down && key != 0 && !wasDown ? key : 0;
}

int TPadKeys::SetAxis(int padId, bool vertical, int value) {
  const pad::TControl minus = vertical ? pad::StickUp : pad::StickLeft;
  const pad::TControl plus = vertical ? pad::StickDown : pad::StickRight;
  const TPad& p = Pads[padId];
  const int lean = StickLean(p[plus] ? 1 : p[minus] ? -1 : 0, value);
  // The way it leaves goes up first, so a swing from one side to the other presses anew.
  Set(padId, lean < 0 ? plus : minus, false);
  return Set(padId, lean < 0 ? minus : plus, lean != 0);
}

bool TPadKeys::Holds(int key) const {
  if (key == 0) return false;
  for (const auto& [id, p] : Pads) {
    for (int c = 0; c < pad::Count; ++c) {
      if (p[static_cast<size_t>(c)] && Roles[c].Held == key) return true;
    }
  }
  return false;
}

bool TPadKeys::Presses(int key) const {
  for (const auto& [id, p] : Pads) {
    for (int c = 0; c < pad::Count; ++c) {
      if (p[static_cast<size_t>(c)] && Roles[c].Pressed == key) return true;
    }
  }
  return false;
}

}  // namespace ug
