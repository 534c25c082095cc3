#pragma once
// Taking and restoring a snapshot of a game in play (the record: world/WorldSnapshot.h).
#include "world/WorldSnapshot.h"

namespace ug {

struct TGame;

// The world may be changed while it is copied and is left as it was. Parts equal to those
// of `like` (a snapshot of the same game) are shared with it rather than copied.
TWorldSnapshot TakeSnapshot(TGame& g, const TWorldSnapshot* like = nullptr);
// Onto the game and level the snapshot was taken on; false (and nothing changed) when another
// level of a different size is loaded. Call it between frames.
bool RestoreSnapshot(TGame& g, const TWorldSnapshot& s);

}  // namespace ug
