#pragma once
// The options screen (volumes and video mode), the key-binding screen and its prompt for
// a key.
#include <string>

#include "world/Language.h"

namespace ug {

struct TGame;

// Goes back to ReturnState on "accept": the main menu, or the pause menu through the bars.
void ShowOptions(TGame& g);
void OptionsClick(TGame& g, int tag);
// Up and Down between "accept" and "keys".
int OptionsNavigate(int selected, int key);
// Rewrites the five value texts from the settings.
void RefreshOptionValues(TGame& g);
// Keeps the gamepad's line up to date with the pad plugged in.
bool OptionsFrame(TGame& g, double time);

// Five rows, one a binding; a click on a key slot asks for the key.
void ShowDefineKeys(TGame& g);
void DefineKeysClick(TGame& g, int tag);
// Rewrites the five key slots from the bindings.
void RefreshKeySlots(TGame& g);
// The key slot under the pointer is lit and becomes HoveredKeySlot (every frame there).
void HoverKeySlots(TGame& g);
// Waits for a key for the slot in HoveredKeySlot.
void ShowPressKey(TGame& g);
// A refused key only sounds; any other takes the slot, leaving every other binding of it.
void CaptureKey(TGame& g, int key);

// The name a key slot shows (code page 1251): "$" for no key, a word for Enter, Ctrl,
// Space and the arrows, else the key's own character.
std::string KeyName(TLanguage language, int key);

}  // namespace ug
