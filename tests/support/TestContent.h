#pragma once
// A small model pack for scenario tests: every model is a two-frame tetrahedron, and the
// hero's animation table puts the strike's impact (frame 127) inside "BOTH_BLOW" and the
// tunnel's teleport (frame 402) inside "BOTH_JUMP"; the objects' "BOTH_BEAT" holds the
// walking monster's blow frame 28.
#include "world/Game.h"

namespace ug::test {

// Loads the pack into the game's collection and the hero's model into Hero, as the
// loading sequence does.
void LoadTestContent(TGame& g);

// The model pack as a collection.
TStreamCollection TestModelPack();
// A whole data.hdp: font, texture packs, the model pack, sounds (sounds.list names its
// entries), music, pictures, the three menu levels and the logo. A missing sound entry is
// named when missingSound is set.
std::string TestResourceFile(bool missingSound = false);

}  // namespace ug::test
