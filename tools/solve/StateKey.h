#pragma once
// The solver's state key: a digest of everything that decides a level's future from a moment
// of rest. Two moments with one key are one state of the search.
#include <cstdint>

namespace ug {

struct TGame;
struct TWorldSnapshot;

// Of the game at rest and the snapshot just taken of it: the grids' changes from the
// start (without object names: two stones swapped are one state), the hero's cell, facing,
// action and key, the chests and secrets, the lives, the blocks' falls and content, and
// each creature's cell, state and place between cells to an eighth of a cell. Hunger is
// left out: an empty bar never ends the level.
std::uint64_t StateKey(const TGame& g, const TWorldSnapshot& s);

}  // namespace ug
