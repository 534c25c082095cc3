#pragma once
// Putting the current level back as it was when it had just been loaded.

namespace ug {

struct TGame;

// Only while the hero waits or is dead: rebuilds the dynamic objects from the start grids.
void RestartLevel(TGame& g);

}  // namespace ug
