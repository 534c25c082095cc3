#pragma once
// The solver's moves, played with the real rules on a manual clock: one input, then frames
// until the hero and every block, door and plank are at rest again (creatures may never
// rest and do not count).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "world/HeroInput.h"

namespace ug {

struct TGame;
class ManualClock;

// A move of the search: a hero input (left, right, up, down, strike), or none for the wait.
using TSolverMove = std::optional<THeroInput>;
inline constexpr TSolverMove WaitMove = std::nullopt;

enum class TMoveEnd { Refused, Rest, Died, Complete, NoRest };

struct TMoveClock {
  TGame& Game;
  ManualClock& Clock;
  double Fps = 60.0;
  double WaitSeconds = 0.5;   // the wait move
  double MoveLimit = 20.0;    // simulated seconds a move may take to come to rest
  double MoveSeconds = 0.0;   // the least a hero input takes before the next: a player's pace
  // One frame; with an input, the input is given inside it, where the frame driver gives
  // the player's keys, and the answer is whether the rules took it.
  void Frame();
  bool FrameWithInput(THeroInput input);
};

// Whether the hero waits and nothing but creatures and effects moves.
bool AtRest(const TGame& g);
// Plays frames until the level is at rest; the level start's own falls settle so.
TMoveEnd Settle(TMoveClock& c);
// Gives the input (a refused input changes nothing) or waits, then settles; an input taken
// plays on for MoveSeconds first.
TMoveEnd PlayMove(TMoveClock& c, TSolverMove move);
// Whether waiting can change anything: the level has creatures.
bool CreaturesMove(const TGame& g);

// The moves as a move list ("r r b 0.5 u"), as pack makers write solutions.
std::string MoveWords(const std::vector<TSolverMove>& moves, double waitSeconds);
// A move list MoveWords wrote back as moves; nullopt for a word that is no input and no
// wait of waitSeconds.
std::optional<std::vector<TSolverMove>> SolverMovesOf(std::string_view words, double waitSeconds);

}  // namespace ug
