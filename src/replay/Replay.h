#pragma once
// Recording every decision, and playing the recording back.
#include <string>

namespace ug {

struct TGame;

// Appends a step while in play: who acted (0 the hero, else a creature kind), its object
// name and the step code.
void RecordStep(TGame& g, int kind, const std::string& name, int code);
// Carries out step index; true when it was carried out.
bool PlayStep(TGame& g, int index);
// One frame of playback at cadencer time t; true when the last pass ended, which ends
// the frame's work.
bool PlaybackTick(TGame& g, double t);
// Restarts the level and views the recorded steps between the cinema bars.
void StartPlayback(TGame& g);

}  // namespace ug
