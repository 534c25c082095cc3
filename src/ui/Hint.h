#pragma once
// The hint: the solver searches on from the moment the player asks, beside the game, which
// keeps drawing; then an arrow by the hero shows the next move of a shortest way out and a
// line under the moves says how many moves are left, or that the level cannot be won from
// here any more, or that no way was found in time. A finish after a hint wins no gold.

#include <string>

#include "editor/SolverRun.h"

namespace ug {

struct TGame;

// The seconds a hint may search.
inline constexpr double HintSeconds = 2.0;

// Asks program (the solver) for a hint with the hero at rest in a pack's level; false
// (nothing asked) elsewhere or while one is under way.
bool AskHint(TGame& g, const std::string& program = editor::SolverProgram());
// Once a frame in play: reads the solver, shows what it found, keeps the arrow by the hero,
// and drops a hint the world has moved on from (a move, an undo, a restart).
void HintFrame(TGame& g);
// Stops a search and hides what a hint showed.
void DropHint(TGame& g);

}  // namespace ug
