#pragma once
// Where the hero of a compiled level can get to. Past a level's right edge or above its top
// row the grid goes on, empty, over an unseen floor: a hero who walks out there is off the
// drawn world and stuck. The reach is generous (doors and gates open, stones and crates
// move away or fill any gap below the row they start in, monsters step aside, planks and
// plates hold), so a level it passes is closed.
#include <optional>

#include "notation/LevelNotation.h"
#include "world/Grid.h"

namespace ug {

// The first cell outside the level's drawing (x past MaxX or y past MaxY) that the hero can
// reach in the play layer, nearest first; nullopt when there is none.
std::optional<TCellTriple> HeroLeavesDrawing(const TCompiledLevel& level);

}  // namespace ug
