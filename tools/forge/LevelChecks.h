#pragma once
// The checks every level of a pack must pass as the pack is built, played with the real
// rules headless: the hero may stand still at the start, no held key wins the level, the
// shortest solution played at a player's pace leaves hunger for the bonus, and the figures
// that say how deep the level is. Results are kept in the par cache's folder by the level's
// text, the models' digest and the route played, so an unchanged level is played once.
#include <filesystem>
#include <string>
#include <vector>

#include "LevelPar.h"
#include "notation/MoveList.h"

namespace forge {

// How long the hero stands still at the start, the player's pace and how long a key is held.
inline constexpr double IdleSeconds = 10.0;
inline constexpr double PaceSeconds = 0.6;
inline constexpr double HoldSeconds = 60.0;

struct TCheckSearch {
  std::filesystem::path Work;      // the headless games' working folder
  std::filesystem::path CacheDir;  // empty: nothing kept
  std::string DataDigest;          // of data.hdp's models
  // Whether the first moves are searched for dead ends; states each search may reach before
  // that first move counts as open: a count, so every machine gives the same figures.
  bool Depth = true;
  long FirstMoveStates = 20000;
  // States the search at the pace may reach, where the solver's own timing does not hold.
  long PacedStates = 100000;
};

// The route the pace played: the solver's or the move list as it stands, the shortest
// solution searched again with every move at the pace, or, where none holds at the pace,
// the route at its own speed.
enum class TPace { Route, Searched, Haste };

struct TLevelChecks {
  double IdleDeath = -1;      // seconds into standing still when the hero died; negative: he lived
  std::string Held;           // what held wins the level ("r", "r then u at the exit"), or empty
  bool PacedExit = false;     // the route at the pace reached the exit
  TPace Pace = TPace::Route;  // how the route at the pace was found
  int HungerLeft = 0;         // at the exit, of FullHunger
  int FirstMoves = 0;         // first moves that come to rest in a new state
  int DeadFirstMoves = 0;     // of those, the ones the solver proves leave no solution
  int OpenFirstMoves = 0;     // the ones whose search gave up
  bool Searched = false;      // the first moves were searched
};

// Plays the checks on the level loaded by load (its compiled text levelText). The pace plays
// the solver's shortest solution where par settled the level, else the level's move list.
TLevelChecks CheckLevel(const TCheckSearch& search, const ug::TLevelLoad& load, const std::string& levelText,
                        const TLevelPar& par, const std::string& moveList);

// Why the level fails its checks, or empty. The tutorial's levels each teach one idea from a
// plain start, so holding the key the lesson is about may win them.
std::string CheckFailure(const TLevelChecks& c, bool tutorial);

// The level's line in the pack's notes: its depth figures and what the checks found.
std::string NotesLine(int number, const TLevelPar& par, const TLevelChecks& c);

}  // namespace forge
