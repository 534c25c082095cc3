#pragma once
// The theatre's screen (TGameState::ViewReplay): its controls on the cinema bars, a title
// and the moves on the top one, the progress bar and the buttons on the bottom one; keys,
// pad and mouse work them (replay/Theatre.h does what they ask).
#include <string>
#include <vector>

#include "world/World.h"

namespace ug {

struct TGame;

// The pack's solution of the level in play, over the game kept under the pause menu.
void WatchSolution(TGame& g);
// The player's best recording of the level chosen in the level selection; false when none
// is kept.
bool WatchBest(TGame& g);

// The level selection's "watch best", shown while the level chosen has a best recording;
// W or the pad's Y there watches it.
void ShowWatchBest(TGame& g);
void LevelSelectKey(TGame& g, int key);

void ShowTheatre(TGame& g);
void TheatreKey(TGame& g, int key);
void TheatreClick(TGame& g, int tag);
bool TheatreFrame(TGame& g, double time);
int TheatreHitTest(TGame& g);
void LightTheatre(TGame& g);
// Leaving: back to what the theatre opened over (the pause menu, the level selection), or
// for a recording played from the console, play on from here.
void LeaveTheatre(TGame& g);

}  // namespace ug
