#pragma once
// The finish of a pack's level against the player's best of it (records.txt).

namespace ug {

struct TGame;

// After the level-complete bonus is counted: the run's moves, time and score are kept where
// they better the level's best, and written at once; the interface state keeps what was
// bettered for the dialog. A watched solution, a test play from the editor and a level
// outside the packs keep nothing. Once a finish: the next (re)start of a level opens it again.
void KeepLevelRun(TGame& g);

}  // namespace ug
