#pragma once
// Tutorial hint windows and the intro logo.
#include <string>

namespace ug {

struct TGame;
class TSceneNode;

// Opens the hint window with the picture of a hint cell.
void ShowHint(TGame& g, const std::string& picture);
// Starts closing the open hint window: its sprites slide out.
void CloseHintWindow(TGame& g);
// Attaches the intro logo's fade to a sprite.
void StartLogoFade(TGame& g, TSceneNode& sprite);

}  // namespace ug
