#pragma once
// Emptying the world before a level is loaded.

namespace ug {

struct TGame;

// Empties the grids, the level's scene groups, the object lists and the counters.
void LevelReset(TGame& g);

}  // namespace ug
