#pragma once
// The level's objects that the view builds from the world's records: the blasts of broken
// blocks.

namespace ug {

struct TGame;

// Builds the object of TWorld::Blasts[index], which shows the blast each frame.
void BuildBlastObject(TGame& g, int index);
// After the world was put back: one object for each blast still playing.
void MatchBlastObjects(TGame& g);

}  // namespace ug
