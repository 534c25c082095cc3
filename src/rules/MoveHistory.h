#pragma once
// The player's moves in a level, taken back and made again. A move is an input the hero
// takes from a moment of rest (a step, turn, push, strike, up or down); undoing it puts the
// whole world back to that moment (the hero, blocks, creatures, bonuses, hunger, counters,
// the rules' clock and the level's recording, so a level finished after undos still leaves
// a recording that plays to the exit).
#include "world/HeroInput.h"

namespace ug {

struct TGame;
struct TWorld;

// Whether the hero stands still, waiting for the player's next move.
bool HeroAtRest(const TWorld& w);
// The player's input to the hero (HeroMove through the call table); a move taken from a
// moment of rest goes into the history and ends what could be made again.
bool PlayerMove(TGame& g, THeroInput input);
// At the end of each frame: the moment of rest the next move would be made from.
void NoteRest(TGame& g);
// Between frames, with the hero at rest: back to the moment before the last move, or on to
// the moment after the last move undone. False (nothing changed) when there is none or the
// hero is busy.
bool UndoMove(TGame& g);
bool RedoMove(TGame& g);
// After a death: back to the moment of rest before the move that killed the hero, which
// cannot be made again. False (nothing changed) when no move was made.
bool UndoFatalMove(TGame& g);
// Moves made and not taken back since the level (re)started.
int MovesMade(const TGame& g);
// A level (re)started: no moves yet, and its time counts from now.
void ForgetMoves(TGame& g);

}  // namespace ug
