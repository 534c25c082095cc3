#pragma once
// Play and the watching of a replay: their keys and their work every frame.

namespace ug {

struct TGame;

// Keys in play: "again", the menu, the console, the hunger switch and the help.
void PlayKey(TGame& g, int key);
// Steers the hero by the bound keys or the mouse, and the checks of play: falls, the idle
// animation, hints, the tile under the pointer and contact with monsters.
bool PlayFrame(TGame& g, double time);
// Steers the hero toward the cell under the pointer while a mouse button is held: the left
// button walks (or flies, in a spring column), the right one turns or strikes.
void MouseSteer(TGame& g);

}  // namespace ug
