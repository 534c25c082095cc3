#pragma once
// Plays level solutions headless, with the real game code on a manual clock, and says
// whether each ends with the hero leaving by the exit.
#include <string>
#include <vector>

namespace ug {

struct TGame;
class ManualClock;

struct TVerifyResult {
  bool Passed = false;
  std::string Reason;     // why it failed: "died", "time out", "no solution", "load error ..."
  double Seconds = 0.0;   // simulated seconds until the level was complete
  int Steps = 0;
};

struct TVerifyOptions {
  double Fps = 60.0;
  double TimeLimit = 600.0;   // simulated seconds
  double AfterLast = 5.0;     // simulated seconds to wait for the exit after the last step
};

// Loads the model pack of the resource file dataFile into the game's collection and the
// hero's model, as the loading sequence does; false with the reason when it cannot.
bool LoadVerifierModels(TGame& g, const std::string& dataFile, std::string* why);

// Loads level `level` of the pack file packName in the game's working folder as the level
// to play; false when it cannot be loaded.
bool LoadPackLevel(TGame& g, const std::string& packName, int level);

// The level file the tools compile or copy into the working folder's Levels folder.
inline constexpr char LooseLevelFile[] = "level.vkl";
// Loads Levels/level.vkl of the game's working folder as level `level` of the pack named
// packName (which need not exist; empty for none); false when it cannot be loaded.
bool LoadLooseLevel(TGame& g, const std::string& packName, int level);
// Level `level` of the pack file packName in the game's working folder, with the pack's
// own solution.
TVerifyResult VerifyPackLevel(TGame& g, ManualClock& clock, const std::string& packName, int level,
                              const TVerifyOptions& o);
// A level file of the Levels folder with the steps already in ReplaySteps.
TVerifyResult VerifyLoadedSteps(TGame& g, ManualClock& clock, const TVerifyOptions& o);

// Plays a move list (MoveList.h) in play and records it: each input is given at the first
// frame that accepts it. Returns false when a move is never accepted or a wait ends past the
// time limit, or at a word that is no move.
bool RecordMoves(TGame& g, ManualClock& clock, const std::string& moves, const TVerifyOptions& o,
                 std::string* error);

// The "level N: ..." line for a result.
std::string ResultLine(int level, const TVerifyResult& r);

}  // namespace ug
