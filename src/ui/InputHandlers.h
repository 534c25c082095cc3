#pragma once
// The window's keyboard and mouse events. Keys are Windows virtual-key codes, characters
// single bytes of code page 1251. Movement in play is not here: the frame driver polls the
// bound keys every frame.
#include "platform/Input.h"

namespace ug {

struct TGame;

// Mouse buttons as the handlers take them.
inline constexpr int MouseLeft = 1;
inline constexpr int MouseRight = 2;
inline constexpr int MouseMiddle = 3;

// Characters that typing ignores: punctuation but "$", Enter, Escape, and a few Cyrillic
// signs the font lacks.
bool IsRejectedCharacter(unsigned char ch);

void FormKeyDown(TGame& g, int key);
// The system's repeat of a held key: as a press, but for the dialogs that any key answers,
// which a key held from play (into the exit, say) would otherwise click through unseen.
void FormKeyRepeat(TGame& g, int key);
// Arrows move the focus between the buttons of a menu (the pointer goes with it) or click
// one (TScreen::Navigate); Enter clicks the focused one.
void NavigateMenu(TGame& g, int key);
// The keys of a menu screen: Escape clicks its way back, the rest navigate.
void MenuKey(TGame& g, int key);
void FormKeyPress(TGame& g, unsigned char ch);
// x and y are pixels of the view from its top-left corner.
void FormMouseMove(TGame& g, int x, int y);
void FormMouseDown(TGame& g, int button);
void FormMouseUp(TGame& g, int button);
// The mouse wheel turned by notches (away from the player positive).
void FormMouseWheel(TGame& g, int notches);

}  // namespace ug
