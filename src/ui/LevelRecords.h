#pragma once
// The finish of a pack's level against the player's best of it (records.txt).
#include <optional>

namespace ug {

struct TGame;
struct TLevelPack;

// The pack of the level in play when its runs count: nullptr for a watched solution, a
// recording played (from its start, so the moves are not the player's), a test play from
// the editor and a level outside the packs.
const TLevelPack* RecordedPackOf(TGame& g);
// The par of the level in play, when its runs count and its pack knows one.
std::optional<int> LevelPar(TGame& g);

// After the level-complete bonus is counted: the run's moves, time and score are kept where
// they better the level's best, and written at once (with the recording, when it has the
// fewest moves yet); the interface state keeps what was
// bettered for the dialog. A watched solution, a test play from the editor and a level
// outside the packs keep nothing. Once a finish: the next (re)start of a level opens it again.
void KeepLevelRun(TGame& g);

}  // namespace ug
