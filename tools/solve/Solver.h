#pragma once
// The level solver: a breadth-first search over the moments of rest of a level, played with
// the real rules headless (Moves.h), each state kept as a snapshot of the game and known by
// its key (StateKey.h). The first solution found has the fewest moves; waits are free, so
// among those it is the one found first, not the one with the fewest waits.
#include <functional>
#include <string>
#include <vector>

#include "Moves.h"
#include "world/World.h"

namespace ug {

struct TGame;
class ManualClock;

struct TSolveOptions {
  double Fps = 60.0;
  long MaxStates = 200000;   // states reached before the search gives up
  double Seconds = 120.0;    // wall seconds before the search gives up
  double WaitSeconds = 0.5;  // the wait move, offered where creatures move on their own
  double MoveSeconds = 0.0;  // the least a move takes before the next (TMoveClock)
  // Whether a solution found stands (the tool plays its recording back at two frame rates);
  // one that does not is passed over and the search goes on. Without it every one stands.
  std::function<bool(const std::vector<TSolverMove>& moves)> Accept;
  // Told the states reached and the wall seconds so far as the search starts and then every
  // ProgressEvery seconds; it only watches.
  std::function<void(long states, double seconds)> Progress;
  double ProgressEvery = 0.25;
  // Where the search starts: the level's start, or the end of a recording of play in it
  // (its steps, maybe none, played back, then AfterSteps seconds of waiting), as a hint
  // searches from the moment the player asks.
  bool FromRecording = false;
  std::vector<TReplay> FromSteps;
  double AfterSteps = 0.0;
  // A way on from there that the caller knows to be shortest if it reaches the exit (a
  // pack's proven solution past the moves it shares with the recording): played before the
  // search, and the answer when it gets there.
  std::vector<TSolverMove> Try;
};

// NoSolution from a recording's end: the level can no longer be won from there.
enum class TSolveOutcome { Solved, NoSolution, GaveUp, Refused };

struct TSolveResult {
  TSolveOutcome Outcome = TSolveOutcome::GaveUp;
  std::vector<TSolverMove> Moves;  // hero inputs, WaitMove for a wait
  long States = 0;         // states reached, the start included
  int PassedOver = 0;      // solutions found that did not stand
  double Seconds = 0.0;    // wall time of the search
  std::string Why;         // for a refused level
};

// Why a loaded level cannot be searched ("no exit", "the hero starts outside the level"),
// or empty.
std::string LevelFault(const TGame& g);

// The level loaded in g put in play on the manual clock as the solver plays it: one life,
// so a death is the end of a branch and never a restart; nothing recorded yet.
TMoveClock StartPlay(TGame& g, ManualClock& clock, const TSolveOptions& o);

// Searches the level loaded in g (in play, at its start).
TSolveResult SolveLevel(TGame& g, ManualClock& clock, const TSolveOptions& o);

// Plays moves from the start of the level loaded in g exactly as the search played them,
// while the game records them (World.ReplaySteps); true when the hero leaves by the exit.
bool RecordSolution(TGame& g, ManualClock& clock, const std::vector<TSolverMove>& moves, const TSolveOptions& o);

// The moves that count towards par: hero inputs, not waits.
int CountedMoves(const std::vector<TSolverMove>& moves);

// "level N: solved in K moves (W waits, E states, T s)" and the other outcomes.
std::string SolveLine(int level, const TSolveResult& r);

}  // namespace ug
