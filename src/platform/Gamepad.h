#pragma once
// A gamepad as keys: the d-pad and the left stick are the arrows, A strikes in play and is
// Enter in the menus, B and Start are Escape. The pad sends the keys a keyboard would, so
// the screens, the recording and the replays never hear of it; play polls the keys it holds
// beside the player's bindings, which the pad does not follow.
#include <array>
#include <map>

namespace ug {

namespace pad {
// The controls the game reads. The stick's four directions come from its two axes.
enum TControl : int {
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  StickUp,
  StickDown,
  StickLeft,
  StickRight,
  A,
  B,
  Start,
  X,              // take a move back
  Y,              // a hint
  RightShoulder,  // make a move taken back again
  Count
};

// Stick deflections, of the axis' full 32767: the stick leans a way past PressAt and lets
// go under ReleaseAt, so a hand resting near the edge does not make it chatter.
inline constexpr int PressAt = 16000;
inline constexpr int ReleaseAt = 9000;
}  // namespace pad

struct TPadRole {
  int Held;     // the key play sees held while the control is down (0: none)
  int Pressed;  // the key sent when the control goes down (0: none)
};

// What each control stands for.
TPadRole RoleOf(pad::TControl control);

// The way a stick axis leans: -1, 0 or +1, from the way it leant before and its value.
int StickLean(int before, int value);

// The controls of every open pad, and the keys they stand for.
class TPadKeys {
 public:
  // A control of the pad went down or up; the key to send as pressed, or 0.
  int Set(int padId, pad::TControl control, bool down);
  // A stick axis moved (horizontal or vertical, down and right positive); the key to send
  // as pressed, or 0.
  int SetAxis(int padId, bool vertical, int value);
  // The pad is gone, or the game's window lost the focus: its controls are let go.
  void Drop(int padId) { Pads.erase(padId); }
  void DropAll() { Pads.clear(); }
  // Whether a control of any pad holds the key down.
  bool Holds(int key) const;

 private:
  using TPad = std::array<bool, pad::Count>;  // which controls are down
  // Whether any control of any pad sends the key as pressed is down.
  bool Presses(int key) const;

  std::map<int, TPad> Pads;
};

}  // namespace ug
