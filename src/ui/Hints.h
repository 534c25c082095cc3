#pragma once
// Tutorial hint windows and the intro logos.
#include <string>

namespace ug {

struct TGame;
class TSceneNode;

// Opens the hint window with the picture of a hint cell ("%file.tga%"): it drops in from
// above the screen.
void ShowHint(TGame& g, const std::string& picture);
// Starts closing the open hint window: its sprites slide out to the right.
void CloseHintWindow(TGame& g);
// Removes the open hint window at once, before a dialog or the help takes the screen.
void DropHintWindow(TGame& g);
// The intro logos: fading in, and fading out (the first logo then becomes the second).
void StartLogoFadeIn(TGame& g, TSceneNode& sprite);
void StartLogoFadeOut(TGame& g, TSceneNode& sprite);
// The intro's frame: each logo is held, then fades out; after the second comes the main
// menu, or the level given on the command line.
bool IntroFrame(TGame& g, double time);

}  // namespace ug
