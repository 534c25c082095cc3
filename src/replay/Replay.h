#pragma once
// Playing the recording back. The rules record (rules/Recording.h, included for callers
// that do both).
#include "rules/Recording.h"

namespace ug {

struct TGame;

// Carries out step index; true when it was carried out.
bool PlayStep(TGame& g, int index);
// One frame of playback at cadencer time t; true when the last pass ended, which ends
// the frame's work.
bool PlaybackTick(TGame& g, double t);
// Restarts the level and views the recorded steps between the cinema bars.
void StartPlayback(TGame& g);

}  // namespace ug
