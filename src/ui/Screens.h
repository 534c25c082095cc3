#pragma once
// The screens as a table: one record of handlers per game state. Input, clicks, the frame
// driver and the cinema bars look the state on display up here; a null handler does nothing.
#include "world/GameState.h"

namespace ug {

struct TGame;

// What an arrow key does on a menu: the button (or key slot) it puts the focus on, and the
// button it clicks; 0 for neither.
struct TMenuMove {
  int Focus = 0;
  int Click = 0;
  bool operator==(const TMenuMove&) const = default;
};

struct TScreen {
  // Builds the screen when the cinema bars lead to its state: a dialog BetweenBars when they
  // close in, any other screen when they open out.
  void (*Open)(TGame& g) = nullptr;
  bool BetweenBars = false;
  // Runs each time the state is entered (ChangeState).
  void (*Enter)(TGame& g) = nullptr;
  // A key down, and a character typed.
  void (*Key)(TGame& g, int key) = nullptr;
  void (*Char)(TGame& g, unsigned char ch) = nullptr;
  // What an arrow key does from the focused button (-1 for none).
  TMenuMove (*Navigate)(int selected, int key) = nullptr;
  // The button Escape clicks on a menu; 0 for none.
  int EscapeButton = 0;
  // The button the focus is on when the screen opens (unless the pointer rests on another).
  int FirstFocus = 1;
  // Focus targets that are not buttons (the key slots): the tag under the pointer, or -1.
  int (*HitTest)(TGame& g) = nullptr;
  // Shows the focus on what the buttons' labels do not (a row's caption, a key slot).
  void (*LightFocus)(TGame& g) = nullptr;
  // A click on the button of this tag.
  void (*Click)(TGame& g, int tag) = nullptr;
  // Every frame before the camera and hover; true ends the frame's work.
  bool (*Frame)(TGame& g, double time) = nullptr;
  // Rewrites the changing parts of the screen on display.
  void (*Refresh)(TGame& g) = nullptr;
  // The buttons are wide pictures: only their middle takes the pointer.
  bool WideButtons = false;
};

inline constexpr int GameStateCount = static_cast<int>(TGameState::DeathAsk) + 1;

// The record of a state; an unknown number gets the empty record.
const TScreen& ScreenOf(int state);
inline const TScreen& ScreenOf(TGameState state) { return ScreenOf(static_cast<int>(state)); }
// The enter handler of a state (wired as TScreenCalls::Entered).
void EnterScreen(TGame& g, TGameState state);

}  // namespace ug
