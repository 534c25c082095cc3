#pragma once
// The theatre: a recording watched with a player's controls (the record: world/Theatre.h).
// Each move's starting moment is kept the first time the playback comes to it, so going
// back is restoring it; going on past what was played races the playback on with frames of
// the same length (the world steps as it did when it was recorded) and stops there.
#include <vector>

#include "world/Theatre.h"
#include "world/World.h"

namespace ug {

struct TGame;

// Restarts the level and plays steps with the controls, after the cinema bars close in
// when barsIn (else they are in already). With keepGame, the game in play is kept and
// comes back on leaving (a solution watched from the pause menu).
void OpenTheatre(TGame& g, TTheatreFilm film, std::vector<TReplay> steps, bool keepGame, bool barsIn);

// Moves of the recording, and how many the playback has made.
int FilmMoves(const TGame& g);
int MovesPlayed(const TGame& g);

void PauseTheatre(TGame& g, bool paused);
void SetTheatreSpeed(TGame& g, int index);
// One frame on, or back to the end of the frame before (of the last TheatreFramesBack
// played since the last seek), between frames; the recording pauses.
void StepTheatreFrame(TGame& g);
void StepTheatreFrameBack(TGame& g);
// To the moment before move n (0: the start, FilmMoves: the end of the recording); the
// theatre then pauses, or plays on as it did with keepPlaying. Between frames.
void SeekMove(TGame& g, int n, bool keepPlaying = false);
void MoveBack(TGame& g);
void MoveOn(TGame& g);

// The game goes to the player at this moment: the recording so far is kept as the level's
// own, and its moves count. False when the hero cannot be handed over (dead, gone, or the
// level over).
bool PlayFromHere(TGame& g);
// Closes the theatre and puts back what it opened over: the game kept, else the state as
// the last frame left it. The screens go on from there.
void CloseTheatre(TGame& g);

// From the replay player: move index of the recording was just played (at step step).
void TheatreMovePlayed(TGame& g, int step);
// At the end of every frame: the moment kept for the next move, a race that has arrived.
void TheatreFrameEnd(TGame& g);

}  // namespace ug
