#pragma once
// The options screen (volumes and video mode), the key-binding screen and its prompt for
// a key.
#include <string>

#include "ui/Screens.h"
#include "world/Language.h"

namespace ug {

struct TGame;

// Goes back to ReturnState on "accept": the main menu, or the pause menu through the bars.
void ShowOptions(TGame& g);
void OptionsClick(TGame& g, int tag);
// Up and Down through the rows, "keys" and "accept"; Left and Right change the row's value.
TMenuMove OptionsNavigate(int selected, int key);
// The caption of the row in focus is lit.
void LightOptionRow(TGame& g);
// Rewrites the five value texts from the settings.
void RefreshOptionValues(TGame& g);
// Keeps the gamepad's line up to date with the pad plugged in.
bool OptionsFrame(TGame& g, double time);

// Five rows, one a binding; a click on a key slot asks for the key.
void ShowDefineKeys(TGame& g);
void DefineKeysClick(TGame& g, int tag);
// Rewrites the five key slots from the bindings.
void RefreshKeySlots(TGame& g);
// Up and Down through the five key slots and "accept".
TMenuMove DefineKeysNavigate(int selected, int key);
// The tag of the key slot under the pointer, or -1.
int KeySlotAt(TGame& g);
// The key slot in focus is lit and becomes HoveredKeySlot.
void LightKeySlots(TGame& g);
// Waits for a key for the slot in HoveredKeySlot.
void ShowPressKey(TGame& g);
// Escape goes back without a change; another refused key only sounds; any other takes the
// slot, leaving every other binding of it.
void CaptureKey(TGame& g, int key);

// The name a key slot shows (code page 1251): "$" for no key, a word for Enter, Ctrl,
// Space and the arrows, else the key's own character.
std::string KeyName(TLanguage language, int key);

}  // namespace ug
