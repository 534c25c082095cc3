#pragma once
// The level's objects as the view shows them from the world's records: the hero, and the
// blasts of broken blocks, whose objects it builds.

namespace ug {

struct TGame;

// The hero's object as the world has him: where, facing where, in what pose, alive or a
// ghost. His object does it each frame.
void ShowHero(TGame& g);
// Builds the object of TWorld::Blasts[index], which shows the blast each frame.
void BuildBlastObject(TGame& g, int index);
// After the world was put back: one object for each blast still playing.
void MatchBlastObjects(TGame& g);

}  // namespace ug
