#pragma once
// The in-game counters.
#include "effects/Letters.h"

namespace ug {

struct TGame;
class TSceneNode;

// Shows the chest and life counters and their icons.
void UpdateHudCounters(TGame& g);
// The hunger bar as the world's hunger: as wide, and coloured by its band.
void ShowHunger(TGame& g);
// The view catches up with the world after a frame: the hunger bar, and what the rules told
// (the score, the level-complete bonus, points won), each told once.
void ShowWorld(TGame& g);

}  // namespace ug
