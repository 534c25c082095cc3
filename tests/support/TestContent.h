#pragma once
// A small model pack for scenario tests: every model is a two-frame tetrahedron, and the
// hero's animation table puts the strike's impact (frame 127) inside "BOTH_BLOW" and the
// tunnel's teleport (frame 402) inside "BOTH_JUMP"; the objects' "BOTH_BEAT" holds the
// walking monster's blow frame 28.
#include "world/Game.h"

namespace ug::test {

// Loads the pack into the game's collection and the hero's model into AUgrak, as the
// loading sequence does.
void LoadTestContent(TGame& g);

}  // namespace ug::test
