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

}  // namespace ug
